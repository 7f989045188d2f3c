/*
 * Draws the test ads as UI objects and runs the timers behind them. Host builds a kept root object
 * with one canvas for views and one for the full-screen ad, and timers run on it as coroutines.
 * ShowFullScreen keeps the ad's callbacks in current_, and CloseFullScreen clears that state and
 * reports back. A click on an ad or a view passes Application::AskGrownUp before its callback runs
 * and the landing page opens. Callbacks check alive_ because a button, a routine or the gate may
 * answer after the stage is gone.
 */
#include "backends/sandbox_ads/SandboxStage.h"

#include <cmath>

#include "backends/sandbox_ads/SandboxCards.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/UI.h"
#include "platform/services/System.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Camera.h"
#include "platform/scene/UI.h"

namespace pz::sandbox {

namespace {

constexpr const char* kHostName = "SandboxAds";

Routine RunAfter(double seconds, std::function<void()> fn) {
    // Zero or negative seconds still wait a frame, so fn does not run inside the call that
    // scheduled it.
    if (seconds > 0) co_await Wait::RealSeconds(seconds);
    else co_await Wait::NextFrame();
    fn();
}

// Counts down whole seconds of real time on the label, then calls `done`.
Routine RunCountdown(Ref<Text> label, double seconds, std::function<void()> done) {
    // The end is fixed once, so slow frames do not add up to a longer countdown.
    double end = Time::unscaledTime() + seconds;
    for (;;) {
        double left = end - Time::unscaledTime();
        if (left <= 1e-6) break;
        // Rounds up, so 4.2 seconds left reads 5. The 1e-6 keeps rounding noise from adding a
        // second: 3.0000005 left reads 3, not 4. The label may vanish with its ad while the
        // routine waits, hence the check.
        if (label) label->text = std::to_string(int(std::ceil(left - 1e-6)));
        co_await Wait::NextFrame();
    }
    if (label) label->text = std::string(1, '0');  // a plain literal trips a false GCC 12 warning here
    done();
}

}  // namespace

SandboxStage::SandboxStage(Engine& engine) : engine_(&engine), gameThread_(CurrentThreadId()) {}

SandboxStage::~SandboxStage() {
    *alive_ = false;
    // This flag lives outside the stage and would stay set, since the ad's normal closing no
    // longer happens. The ad's onClosed is not called here.
    if (showing_) AdNetworks::SetFullScreenAdShowing(false);
    if (SandboxAdsHost* h = host_.get()) {
        // The host component may outlast the stage, so its back pointer is cut first. The object
        // itself is destroyed only while its own engine is the current one.
        h->stage = nullptr;
        if (Engine::HasCurrent() && &Engine::Current() == engine_) Destroy(&h->gameObject());
    }
}

SandboxAdsHost* SandboxStage::Host() {
    if (SandboxAdsHost* h = host_.get()) return h;
    // Gives null off the game thread, or when this stage's engine is not the current one; callers
    // have to check for it.
    if (!OnGameThread() || !Engine::HasCurrent() || &Engine::Current() != engine_) return nullptr;
    if (!Engine::Current().creationScene()) {
        // Timers and canvas lookups both come through here, so the warning is logged once per
        // stage.
        if (!warnedNoScene_) Debug::LogWarning("Test ad networks: no scene is loaded yet; their ads wait for one");
        warnedNoScene_ = true;
        return nullptr;
    }
    auto* root = GameObject::Create(kHostName);
    DontDestroyOnLoad(root);
    // Canvas and FindView look these children up by name, so the names must match theirs.
    auto* banners = GameObject::Create("Banners", root);
    banners->AddComponent<pz::Canvas>()->sortingOrder = kBannerOrder;
    auto* full = GameObject::Create("FullScreen", root);
    full->AddComponent<pz::Canvas>()->sortingOrder = kFullScreenOrder;
    auto* h = root->AddComponent<SandboxAdsHost>();
    h->stage = this;
    host_ = h;
    return h;
}

GameObject* SandboxStage::Canvas(const char* name) const {
    // Looking up a canvas may have to create the host, which is why the const is cast away.
    SandboxAdsHost* h = const_cast<SandboxStage*>(this)->Host();
    return h ? h->gameObject().Find(name) : nullptr;
}

void SandboxStage::After(double realSeconds, std::function<void()> fn) {
    SandboxAdsHost* h = Host();
    // Without a host, fn is dropped, not queued.
    if (!h) return;
    std::weak_ptr<bool> alive = alive_;
    h->StartCoroutine(RunAfter(realSeconds, [alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    }));
}

// ---------------------------------------------------------------- full-screen ads

std::string SandboxStage::PrivacyLine(const AdPrivacy& p) {
    const std::string dot = " \xC2\xB7 ";
    return "test ad" + dot + (p.childDirected ? "child-directed" : "not child-directed") + dot +
           (p.personalised ? "personalised" : "non-personalised");
}

// The flag alone is not enough: the ad's object must still exist too.
bool SandboxStage::FullScreenShowing() const { return showing_ && fullScreen_; }

bool SandboxStage::ShowFullScreen(FullScreenAd ad) {
    if (FullScreenShowing()) return false;
    GameObject* canvas = Canvas("FullScreen");
    if (!canvas) return false;
    std::weak_ptr<bool> alive = alive_;

    // The card covers the whole screen and catches every tap, so nothing of
    // the game underneath is pressed while the ad is up; a tap on it does
    // nothing else. A child tapping as the ad appears clicks nothing: only the
    // small "Learn more" button counts as a click, and a grown-up passes the
    // gate first, as for every address.
    auto* root = GameObject::Create("Ad", canvas);
    auto* card = root->AddComponent<Image>();
    card->sprite = "art/ad_card";
    card->size = Screen::size;
    card->raycastTarget = true;
    auto* learn = AddImage(root, "LearnMore", "art/button_grey", {220, 76}, {-300, -208});
    AddText(&learn->gameObject(), "Label", "Learn more", 28, true, {0, 3}, {200, 50});
    learn->gameObject().AddComponent<Button>()->AddListener([this, alive] {
        if (alive.expired() || !showing_) return;
        // Remembers which ad was tapped. If it is closed and another opened before the gate
        // answers, the comparison below fails and no click is credited.
        GameObject* shown = fullScreen_.get();
        Application::AskGrownUp(kLandingPage, [this, alive, shown] {
            if (alive.expired() || !showing_ || fullScreen_.get() != shown) return;
            if (current_.onClicked) current_.onClicked();
            engine_->system().OpenURL(kLandingPage);
        });
    });
    AddText(root, "Title", "Test Ad", 64, true, {0, 150}, {800, 80});
    AddText(root, "Format", ad.network + " \xC2\xB7 " + ad.format, 40, false, {0, 75}, {840, 56});
    AddText(root, "Privacy", ad.privacyLine, 26, false, {0, 22}, {840, 40});

    Ref<Text> seconds;
    if (ad.rewarded) {
        auto* dial = AddImage(root, "Countdown", "art/ad_countdown", {200, 200}, {0, -110});
        seconds = AddText(&dial->gameObject(), "Seconds", "", 72, true, {0, 0}, {120, 90});
    } else {
        AddText(root, "Note", "A pretend ad for testing. Tap the X to go back.", 32, false, {0, -80},
                {860, 100});
    }
    // At about the card's top-right corner (card: x 190..1090, y 100..620 of the picture).
    auto* close = AddImage(root, "Close", "art/ad_close", {112, 112}, {430, 240});
    close->gameObject().AddComponent<Button>()->AddListener([this, alive] {
        if (!alive.expired()) CloseFullScreen();
    });

    // The ad is moved from here, so what follows reads current_. This state has to be set before
    // the countdown starts, because the countdown's end checks showing_ and fullScreen_.
    current_ = std::move(ad);
    fullScreen_ = root;
    showing_ = true;
    AdNetworks::SetFullScreenAdShowing(true);

    if (current_.rewarded) {
        GameObject* shownObject = root;
        countdownRoutine_ = Host()->StartCoroutine(
            RunCountdown(seconds, current_.countdownSeconds, [this, alive, shownObject] {
                // The reward is due only while the same ad is still up. Earning it does not close
                // the ad.
                if (alive.expired() || !showing_ || fullScreen_.get() != shownObject) return;
                if (current_.onRewarded) current_.onRewarded();
            }));
    }
    return true;
}

void SandboxStage::CloseFullScreen() {
    if (!showing_) return;
    // For an ad closed early the routine is still waiting, and stopping it withholds the reward.
    // An id of 0 stands for no routine.
    if (countdownRoutine_ && host_) host_->StopCoroutine(countdownRoutine_);
    countdownRoutine_ = 0;
    if (GameObject* go = fullScreen_.get()) Destroy(go);
    fullScreen_ = nullptr;
    showing_ = false;
    AdNetworks::SetFullScreenAdShowing(false);
    // The callback is taken out and the state reset before it runs, so onClosed finds no ad
    // showing and can open the next one at once.
    auto onClosed = std::move(current_.onClosed);
    current_ = FullScreenAd{};
    if (onClosed) onClosed();
}

// ---------------------------------------------------------------- banners and MRECs

Vector2 SandboxStage::PlaceAt(ViewAnchor a, Vector2 size) {
    // Half the size is taken off so the view's outer edge touches the screen's edge. A 300x250 box
    // at bottom right gets (490, -235); a 728x90 banner at top centre gets (0, 315).
    return {float(a.horizontal) * (640.0f - size.x * 0.5f), float(a.vertical) * (360.0f - size.y * 0.5f)};
}

GameObject* SandboxStage::FindView(const std::string& name) const {
    // Reads host_ directly instead of calling Host(), so finding or removing a view does not
    // create the host.
    GameObject* canvas = host_ ? host_->gameObject().Find("Banners") : nullptr;
    return canvas ? canvas->Find(name) : nullptr;
}

GameObject* SandboxStage::ShowView(const std::string& name, const Sprite& art, Vector2 size, ViewAnchor anchor,
                                   const std::string& formatLine, const std::string& privacyLine, Color background,
                                   std::function<void()> onClicked) {
    // A view already up under this name is returned as it is, with its old art, place and
    // callback. To change them, remove it first.
    if (GameObject* existing = FindView(name)) return existing;
    GameObject* canvas = Canvas("Banners");
    if (!canvas) return nullptr;
    auto* root = GameObject::Create(name, canvas);
    Vector2 at = PlaceAt(anchor, size);
    root->localPosition = {at.x, at.y, 0};
    std::weak_ptr<bool> alive = alive_;
    // A tap on a banner is a click only once a grown-up has passed the gate.
    root->AddComponent<Button>()->AddListener([this, alive, onClicked] {
        if (alive.expired() || !onClicked) return;
        Application::AskGrownUp(kLandingPage, [this, alive, onClicked] {
            if (alive.expired()) return;
            onClicked();
            engine_->system().OpenURL(kLandingPage);
        });
    });
    if (background.a > 0) {
        // The view's backdrop across the screen's width.
        auto* back = AddImage(root, "Background", "art/ui_white", {Screen::size.x, size.y}, {-at.x, 0});
        back->color = background;
        back->raycastTarget = false;
    }
    AddImage(root, "Picture", art, size, {0, 0});
    // Height decides the layout: the 250-high box stacks its lines, while the 90-high strip puts
    // the title to the left of them.
    bool box = size.y > 150;
    if (box) {
        AddText(root, "Title", "Test Ad", 44, true, {0, -10}, {260, 56});
        AddText(root, "Format", formatLine, 24, false, {0, -58}, {270, 34});
        AddText(root, "Privacy", privacyLine, 14, false, {0, -95}, {270, 40});  // two lines in the box
    } else {
        AddText(root, "Title", "Test Ad", 34, true, {-185, 0}, {160, 50});
        AddText(root, "Format", formatLine, 28, false, {110, 14}, {380, 40});
        AddText(root, "Privacy", privacyLine, 16, false, {110, -20}, {380, 26});
    }
    return root;
}

void SandboxStage::RemoveView(const std::string& name) {
    if (GameObject* v = FindView(name)) Destroy(v);
}

}  // namespace pz::sandbox
