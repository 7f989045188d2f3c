#pragma once
#include <memory>
#include <string>

#include "platform/services/Frontend.h"

namespace pz {

// The game in a real window (SDL2): drawing, sound, mouse, touch and keys.
// Null with the reason in `error` when no window can be made. Without a
// display (neither DISPLAY nor WAYLAND_DISPLAY set) it draws offscreen with
// no sound device, so screenshots still work.
std::unique_ptr<IFrontend> CreateSdlFrontend(const FrontendOptions& options, std::string& error);

}  // namespace pz
