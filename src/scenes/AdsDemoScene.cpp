/*
 * Builds a small scene for trying out ads: one button for each of two kinds of ad and a running
 * count of rewards. Registration only stores a builder; when the engine runs it, the ads manager
 * is created first, then the canvas with an AdsDemoPanel that both buttons call. Rewards are
 * counted from the manager's completion event, not from the button press, so a video that reports
 * no completion adds nothing.
 */
#include "scenes/AdsDemoScene.h"

#include "state/SceneNames.h"
#include "platform/System.h"

#include "ads/MyAdsManager.h"
#include "ads/Vorn_AdsManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "scenes/AdsSetup.h"

namespace pz {

namespace {

Color Dark() {
    Color c;
    Color::FromHex("#5b3a29", c);
    return c;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize, Vector2 size,
            Vector2 at, bool bold = true) {
    auto* go = GameObject::Create(name, parent);
    go->localPosition = {at.x, at.y, 0};
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->size = size;
    t->bold = bold;
    t->color = Dark();
    return t;
}

// Counts the rewards the ad manager delivers while the demo is on screen, and
// asks for the two kinds of ads.
class AdsDemoPanel : public Component {
public:
    Ref<Text> rewardsText;
    Ref<GameObject> noVideo;
    int rewards = 0;

    // The manager is remembered with the token so that OnDisable unsubscribes from the same one,
    // even if Instance() has changed by then. The callback holds a bare this, so it must not stay
    // registered once the panel is gone. With no manager at this moment, nothing is counted until
    // the panel is enabled again.
    void OnEnable() override {
        if (MyAdsManager* m = MyAdsManager::Instance()) {
            manager_ = m;
            token_ = m->onRewardedVideoAdCompletedEvent.Add([this] { OnRewardedVideoCompleted(); });
        }
    }
    void OnDisable() override {
        if (MyAdsManager* m = manager_.get()) m->onRewardedVideoAdCompletedEvent.Remove(token_);
        manager_ = nullptr;
    }

    void ShowInterstitial() { Vorn_AdsManager::ShowInterstitial(); }

    void ShowRewarded() {
        MyAdsManager* m = MyAdsManager::Instance();
        if (m && m->isRewardedAvailable()) {
            m->ShowRewardedVideos();
            return;
        }
        // Nothing loaded yet: say so for a moment rather than doing nothing.
        if (GameObject* note = noVideo.get()) {
            note->SetActive(true);
            // Cancels the hide left over from an earlier tap. Without it, a second tap at 1.5 s
            // would lose its note at 2 s; with it the note stays until 3.5 s.
            StopCoroutine(hideNote_);
            hideNote_ = Invoke([this] { if (noVideo) noVideo->SetActive(false); }, 2.0f);
        }
    }

private:
    void OnRewardedVideoCompleted() {
        rewards++;
        if (rewardsText) rewardsText->text = "Rewards: " + std::to_string(rewards);
    }

    Ref<MyAdsManager> manager_;
    AdEvent<>::Token token_ = 0;
    RoutineId hideNote_ = 0;
};

// The label is placed in proportion to the button's width, from the picture's 360 units. At the
// 480 used here it is 480 * 243 / 360 = 324 wide, and its middle lies 480 * (213.5 / 360 - 0.5),
// about 45, right of the button's centre.
Button* BigButton(GameObject* parent, const std::string& name, const char* sprite, Vector2 size, Vector2 at,
                  const std::string& text, std::function<void()> onClick) {
    auto* go = GameObject::Create(name, parent);
    go->localPosition = {at.x, at.y, 0};
    auto* img = go->AddComponent<Image>();
    img->sprite = sprite;
    img->size = size;
    auto* b = go->AddComponent<Button>();
    b->AddListener(std::move(onClick));
    // button_link: an icon at the left, the label across x 92..335 of its 360.
    Label(go, "Label", text, 40, {size.x * 243 / 360, 70}, {size.x * (213.5f / 360 - 0.5f), 0});
    return b;
}

void BuildAdsDemoScene(const std::string& assetsDir) {
    // Comes ahead of the panel, whose OnEnable looks for a manager to subscribe to.
    CreateAdsManagerObject(assetsDir.empty() ? Application::assetsPath() : assetsDir);

    auto* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();

    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* back = GameObject::Create("Background", canvas);
    auto* backImage = back->AddComponent<Image>();
    backImage->sprite = "art/menu_background";
    backImage->size = {1280, 720};
    backImage->raycastTarget = false;
    Label(canvas, "Title", "Ads", 64, {600, 90}, {0, 250});

    // The panel is added before its texts exist, so its fields are filled in further down and its
    // methods test them before use. The buttons hold a Ref and test it too, so a click after the
    // panel has gone does nothing.
    auto* panel = canvas->AddComponent<AdsDemoPanel>();
    Ref<AdsDemoPanel> p(panel);
    BigButton(canvas, "Interstitial", "art/button_link", {480, 128}, {0, 90}, "Interstitial",
              [p] { if (p) p->ShowInterstitial(); });
    BigButton(canvas, "Rewarded video", "art/button_link", {480, 128}, {0, -70}, "Rewarded video",
              [p] { if (p) p->ShowRewarded(); });
    panel->rewardsText = Label(canvas, "Rewards", "Rewards: 0", 40, {500, 60}, {0, -190});
    auto* note = Label(canvas, "NoVideo", "No video yet", 40, {500, 60}, {0, -250});
    // Starts hidden; ShowRewarded brings it up for two seconds when no video is ready.
    note->gameObject().SetActive(false);
    panel->noVideo = &note->gameObject();
}

}  // namespace

void RegisterAdsDemoScene(Engine& engine, const std::string& assetsDir) {
    // The folder is captured by value because the builder runs after this call has returned, when
    // a reference would dangle.
    engine.RegisterScene(scene_names::kAdsDemo, [assetsDir]() { BuildAdsDemoScene(assetsDir); });
}

}  // namespace pz
