#pragma once
#include <functional>
#include <string>

#include "platform/services/System.h"

namespace pz {

// The device services behind a window: screen sleep through SDL's screen
// saver switch, web pages through the system's opener (no shell; http and
// https only), and quitting by ending the frame loop.
class SdlSystem : public ISystemServices {
public:
    SdlSystem();
    void SetScreenSleep(bool neverSleep) override;
    void OpenURL(const std::string& url) override;
    void Quit() override { quit_ = true; }

    bool quitRequested() const { return quit_; }
    bool neverSleep() const { return neverSleep_; }
    // Hands an address to the system; SDL_OpenURL unless a test swaps it. 0 is success.
    std::function<int(const std::string&)> opener;

private:
    bool quit_ = false;
    bool neverSleep_ = false;
};

}  // namespace pz
