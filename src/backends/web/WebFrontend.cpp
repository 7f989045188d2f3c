#include "backends/web/WebFrontend.h"

#include <algorithm>
#include <cmath>

#include "backends/web/WebAudio.h"
#include "backends/web/WebDrawer.h"
#include "backends/web/WebHost.h"
#include "backends/web/WebPage.h"
#include "platform/core/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/InputRouter.h"
#include "platform/scene/KeyNames.h"
#include "platform/core/Log.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/UI.h"
#include "platform/core/Scene.h"
#include "platform/services/System.h"

namespace pz {

namespace {

// The engine of the running game, for the page's questions below (one game to a page).
Engine* shown = nullptr;

class PageSystem final : public ISystemServices {
public:
    void SetScreenSleep(bool neverSleep) override { pizza_page_screen_sleep(neverSleep); }
    void OpenURL(const std::string& url) override {
        if (!pizza_host_open_url(url.data(), url.size())) Debug::LogWarning("the page could not open " + url);
    }
    void Quit() override { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    bool quit_ = false;
};

class WebFrontend final : public IFrontend {
public:
    explicit WebFrontend(const FrontendOptions& o) : drawer_(o.assetsDir), audio_(o.assetsDir) {}

    bool PumpEvents(Engine& engine) override {
        shown = &engine;
        float xy[2];
        char text[256];
        int32_t len = 0;
        std::string typed;
        for (int i = 0; i < 1000; ++i) {
            int32_t kind = pizza_page_next_event(xy, text, int32_t(sizeof text), &len);
            if (kind == 0) break;
            std::string s(text, size_t(std::max(0, std::min(len, int32_t(sizeof text)))));
            switch (kind) {
                case 1: engine.QueuePointer({PointerEvent::Kind::Press, {xy[0], xy[1]}}); break;
                case 2: engine.QueuePointer({PointerEvent::Kind::Move, {xy[0], xy[1]}}); break;
                case 3: engine.QueuePointer({PointerEvent::Kind::Release, {xy[0], xy[1]}}); break;
                case 5: if (IsKeyName(s)) engine.QueueKeyUp(s); break;
                case 6: typed += s; break;
                case 7:
                    // As in the window: a backspace takes back what this frame typed first.
                    if (typed.empty()) {
                        engine.QueueBackspace();
                    } else {
                        size_t at = typed.size() - 1;
                        while (at > 0 && (static_cast<unsigned char>(typed[at]) & 0xC0) == 0x80) --at;
                        typed.erase(at);
                    }
                    break;
                case 8: engine.QueueWheel({xy[0], xy[1]}); break;
                default: break;
            }
        }
        if (!typed.empty()) engine.QueueText(typed);
        return !system_.quitRequested();
    }
    void Render(Engine& engine) override {
        audio_.Sync(engine);
        drawer_.Draw(engine);
        bool typing = engine.input().focusedField() != nullptr;
        if (typing != typing_) {
            typing_ = typing;
            pizza_page_text_input(typing);
        }
    }
    void Present() override { pizza_page_present(); }
    ~WebFrontend() override { shown = nullptr; }
    bool SaveScreenshot(const std::string&) override {
        Debug::LogWarning("the page takes no screenshot of its own: use the browser's");
        return false;
    }
    double FrameSeconds() override { return pizza_page_frame_seconds(); }
    ISystemServices& system() override { return system_; }
    std::vector<std::function<void()>> PreloadTasks(Scene&) override { return {}; }

private:
    PageSystem system_;
    bool typing_ = false;
    WebDrawer drawer_;
    WebAudio audio_;
};

}  // namespace

std::unique_ptr<IFrontend> CreateWebFrontend(const FrontendOptions& options, std::string&) {
    return std::make_unique<WebFrontend>(options);
}

}  // namespace pz

// What the page's tests ask the running game between frames: where an object is (so that
// real pointer events can be aimed at it: 1 shown, 2 switched off, 0 none) and which scene is on.
extern "C" {
__attribute__((export_name("pizza_point_of"))) int32_t pizza_point_of(const char* path, size_t len, float* xy) {
    if (!pz::shown) return 0;
    pz::GameObject* go = pz::ResolvePath(*pz::shown, std::string(path, len));
    if (!go) return 0;
    pz::Vector2 at = pz::ScreenPointOf(*go);
    xy[0] = at.x;
    xy[1] = at.y;
    return go->activeInHierarchy() ? 1 : 2;
}

// The text an object shows (its Text, or what was typed into its InputField), into `out` (at
// most `capacity` bytes); its length, -1 for none.
__attribute__((export_name("pizza_text_of")))
int32_t pizza_text_of(const char* path, size_t len, char* out, int32_t capacity) {
    if (!pz::shown) return -1;
    pz::GameObject* go = pz::ResolvePath(*pz::shown, std::string(path, len));
    const std::string* shownText = nullptr;
    if (const pz::Text* text = go ? go->GetComponent<pz::Text>() : nullptr) shownText = &text->text;
    else if (const pz::InputField* field = go ? go->GetComponent<pz::InputField>() : nullptr) shownText = &field->text;
    if (!shownText) return -1;
    int32_t n = std::min<int32_t>(capacity, int32_t(shownText->size()));
    std::copy_n(shownText->data(), n, out);
    return n;
}

// The active scene's name into `out` (at most `capacity` bytes); its length.
__attribute__((export_name("pizza_scene_name"))) int32_t pizza_scene_name(char* out, int32_t capacity) {
    if (!pz::shown || !pz::shown->activeScene()) return 0;
    const std::string& name = pz::shown->activeScene()->name;
    int32_t n = std::min<int32_t>(capacity, int32_t(name.size()));
    std::copy_n(name.data(), n, out);
    return n;
}
}
