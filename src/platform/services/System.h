#pragma once
#include <functional>
#include <string>
#include <vector>

namespace pz {

// Services of the device the game runs on.
class ISystemServices {
public:
    virtual ~ISystemServices() = default;
    virtual void SetScreenSleep(bool neverSleep) = 0;
    virtual void OpenURL(const std::string& url) = 0;
    virtual void Quit() = 0;
};

// Headless stand-in that remembers what was asked.
class RecordingSystem : public ISystemServices {
public:
    void SetScreenSleep(bool neverSleep) override { this->neverSleep = neverSleep; }
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    void Quit() override { quitCalls++; }
    bool neverSleep = false;
    std::vector<std::string> openedUrls;
    int quitCalls = 0;
};

class Application {
public:
    // Every address the game opens goes through here, so whatever stands
    // guard (the grown-up gate) stands before every way out of the game.
    static void OpenURL(const std::string& url);
    // The guard gets the address and the call that opens it; it opens it, later
    // or never. None (the default): addresses are handed to the system at once.
    using UrlGate = std::function<void(const std::string& url, std::function<void()> open)>;
    static void SetUrlGate(UrlGate gate);
    // Purchases, unlocks and privacy choices ask the same guard: it gets a
    // short line saying what passing does ("Buy this chef") and the call that
    // does it. With no guard the call runs at once.
    static void AskGrownUp(const std::string& what, std::function<void()> go);
    // The system could not open an address (no web browser): the front end
    // says so here, and the notice set up by the game tells the grown-up.
    using OpenFailedNotice = std::function<void(const std::string& url)>;
    static void SetOpenFailedNotice(OpenFailedNotice notice);
    static void OpenFailed(const std::string& url);
    static void Quit();
    static bool quitRequested();
    // Takes back a quit not yet acted on (a test driver that keeps playing past the exit button).
    static void CancelQuit();
    // The per-user folder for the save file and the settings store.
    static std::string persistentDataPath();
    // The packaged assets folder.
    static std::string assetsPath();
};

}  // namespace pz
