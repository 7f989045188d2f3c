#pragma once
#include <memory>
#include <string>

#include "platform/services/Frontend.h"

namespace pz {

// The game in a page: drawn on its canvas, heard through Web Audio, played by touch, mouse and
// keys (src/backends/web/js/page/). Each Present waits for the page's next animation frame.
std::unique_ptr<IFrontend> CreateWebFrontend(const FrontendOptions& options, std::string& error);

}  // namespace pz
