/*
 * Runs the SDL frontend's system side for real: opening addresses, screen sleep, quitting, the
 * one-window rule, font lookup, the offscreen fallback and the frame clock. Most window tests take
 * their frontend from WindowWorld, while the offscreen one builds engine and frontend by hand
 * because the environment has to be changed before creation. An engine keeps callbacks that reach
 * into the frontend, so a test that destroys the frontend early also unhooks the engine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "WindowWorld.h"
#include "backends/sdl/FontLocator.h"
#include "backends/sdl/SdlFrontend.h"
#include "platform/scene/Camera.h"
#include "platform/services/System.h"

namespace pz::test {
namespace {

TEST(WindowSystem, OpensOnlyWebAddressesAndNeverThroughAShell) {
    WindowWorld ww;
    ASSERT_TRUE(ww.fe);
    std::vector<std::string> opened;
    // Stands in for the real opener, so no browser starts; 0 reports success, and the -1 used
    // further down reports failure.
    ww.fe->sdlSystem().opener = [&](const std::string& url) {
        opened.push_back(url);
        return 0;
    };
    ww.w.EmptyScene();
    Application::OpenURL("https://example.com/privacy");
    Application::OpenURL("file:///etc/passwd");
    Application::OpenURL("https://example.com/x; rm -rf ~");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy"});
    // Two refusals: one address has another scheme, the other starts with https but goes on with
    // spaces and a semicolon. Both get the same message.
    EXPECT_EQ(ww.w.log.Count("only http and https addresses are opened"), 2);

    std::vector<std::string> told;
    Application::SetOpenFailedNotice([&](const std::string& url) { told.push_back(url); });
    ww.fe->sdlSystem().opener = [](const std::string&) { return -1; };  // the system could not
    Application::OpenURL("https://example.com/terms");
    EXPECT_TRUE(ww.w.log.Contains("could not open 'https://example.com/terms'"));
    EXPECT_EQ(told, std::vector<std::string>{"https://example.com/terms"}) << "the grown-up is told, not only the log";
    // The notice holds a reference to the local `told`, so it is taken out before that vector goes
    // away.
    Application::SetOpenFailedNotice(nullptr);
}

TEST(WindowSystem, ScreenSleepAndQuit) {
    WindowWorld ww;
    ASSERT_TRUE(ww.fe);
    ww.w.EmptyScene();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());  // the screen may sleep until the game says otherwise
    Screen::SetSleepTimeout(Screen::NeverSleep);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    EXPECT_TRUE(ww.Frame());
    Application::Quit();
    EXPECT_FALSE(ww.fe->PumpEvents(ww.w.engine));
}

TEST(WindowSystem, OneWindowAtATime) {
    WindowWorld ww;
    ASSERT_TRUE(ww.fe);
    std::string error;
    EXPECT_EQ(CreateSdlFrontend({}, error), nullptr);
    EXPECT_FALSE(error.empty());
    ww.fe.reset();
    // The engine lives on after its frontend here, so its system pointer and both callbacks are
    // cleared before the second window is made.
    ww.w.engine.SetSystem(nullptr);
    ww.w.engine.render = nullptr;
    ww.w.engine.preloadTasks = nullptr;
    auto again = CreateSdlFrontend({}, error);
    EXPECT_NE(again, nullptr) << error;
}

TEST(WindowSystem, FindsFontsAtRunTime) {
    FontFiles found = LocateFonts("");
    ASSERT_FALSE(found.regular.empty()) << "fonts-dejavu-core is needed";
    EXPECT_TRUE(std::filesystem::exists(found.regular));

    LogCapture log;
    FontFiles given = LocateFonts(found.regular);
    EXPECT_EQ(given.regular, found.regular);
    FontFiles missing = LocateFonts("/no/such/font.ttf");
    EXPECT_EQ(missing.regular, found.regular);
    EXPECT_TRUE(log.Contains("font '/no/such/font.ttf' given by the font option does not exist"));

    // The bold file is preferred because it differs from what the default search returns, which
    // proves the variable was read. With no bold font the check cannot tell the two sources apart.
    setenv("PIZZA_FONT", found.bold.empty() ? found.regular.c_str() : found.bold.c_str(), 1);
    FontFiles fromEnv = LocateFonts("");
    unsetenv("PIZZA_FONT");
    EXPECT_EQ(fromEnv.regular, found.bold.empty() ? found.regular : found.bold);
}

TEST(WindowSystem, WithoutADisplayItDrawsOffscreen) {
    // As on a build machine: no display variables and no driver chosen.
    const char* display = std::getenv("DISPLAY");
    // Copied now, since the pointer from getenv may not stay valid once the variable is unset.
    std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    Engine engine;
    std::string error;
    FrontendOptions o;
    o.assetsDir = std::string(PIZZA_SOURCE_DIR) + "/assets";
    auto fe = CreateSdlFrontend(o, error);
    ASSERT_NE(fe, nullptr) << error;
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    engine.render = [&] { fe->Render(engine); };
    engine.RegisterScene("S", []() {
        GameObject* cam = GameObject::Create("Cam");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
    });
    engine.LoadScene("S");
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    fe->Present();
    test::TempDir dir;
    EXPECT_TRUE(fe->SaveScreenshot(dir.path + "/x.png"));
    // The render callback refers to `fe`, so it goes first.
    engine.render = nullptr;
    fe.reset();
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

TEST(WindowSystem, FrameDurationsComeFromTheRealClock) {
    WindowWorld ww;
    ASSERT_TRUE(ww.fe);
    double first = ww.fe->FrameSeconds();
    EXPECT_NEAR(first, 1.0 / 60.0, 1e-9);  // no previous frame: a nominal one
    SDL_Delay(30);
    double d = ww.fe->FrameSeconds();
    // The delay is 30 ms; the lower bound leaves 5 ms of slack for the clock, and the wide upper
    // one allows for a busy machine.
    EXPECT_GE(d, 0.025);
    EXPECT_LT(d, 5.0);
}

}  // namespace
}  // namespace pz::test
