#pragma once
#include "platform/services/System.h"

namespace pz {

// The device services of a page: addresses open through the host (a new tab,
// after the grown-up gate the game puts before every address), quitting ends
// the run. The screen's sleep is the page's to keep (a wake lock), so it is
// only remembered here.
class WebSystem : public ISystemServices {
public:
    void SetScreenSleep(bool neverSleep) override { neverSleep_ = neverSleep; }
    void OpenURL(const std::string& url) override;
    void Quit() override { quit_ = true; }

    bool quitRequested() const { return quit_; }
    bool neverSleep() const { return neverSleep_; }

private:
    bool quit_ = false;
    bool neverSleep_ = false;
};

}  // namespace pz
