/*
 * Checks which promoted game an icon shows, when it stays hidden, and which links a click may
 * open, and also that the native ad panel starts hidden. The icon tests fill the shared GamesInfo
 * list first and then build a small icon rig, because the ad reads the list when it is enabled and
 * not in later frames. Opened addresses and refusals are read back from the headless world's
 * recording system and log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/IconAd.h"
#include "ads/NativeAdHandler.h"
#include "platform/scene/UI.h"
#include "promotion/GamesInfo.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

struct IconRig {
    IconAd* ad;
    GameObject* container;
    Image* image;
    Button* button;
};

// Builds a slot carrying the ad, with the icon as its child, so hiding the icon leaves the ad
// itself enabled. The slot is switched off before the component is added and on again once the
// fields are set; otherwise the ad would be enabled with its pointers still unset.
IconRig MakeIcon(int index) {
    auto* slot = GameObject::Create("Slot");
    auto* container = GameObject::Create("Icon", slot);
    auto* image = container->AddComponent<Image>();
    auto* button = container->AddComponent<Button>();
    slot->SetActive(false);  // filled when enabled, as in a scene
    auto* ad = slot->AddComponent<IconAd>();
    ad->adIcon = container;
    ad->iconImage = image;
    ad->iconBtn = button;
    ad->iconIndex = index;
    button->AddListener([ad] { ad->OpenLink(); });
    slot->SetActive(true);
    return {ad, container, image, button};
}

GamesData Game(const std::string& name, const std::string& link, const std::string& icon) {
    return {"1.0", name, link, Sprite(icon)};
}

struct IconCase {
    const char* name;
    std::vector<GamesData> list;
    int index;
    bool shown;
};

TEST(IconAdTest, ShowsOnlyAnEntryWithLinkAndIcon) {
    const std::vector<IconCase> cases = {
        {"empty list", {}, 0, false},
        {"index past a list of one", {Game("A", "https://a.example", "a")}, 1, false},
        {"negative index", {Game("A", "https://a.example", "a")}, -1, false},
        {"second of two with link and icon",
         {Game("A", "https://a.example", "a"), Game("B", "https://b.example", "b")}, 1, true},
        {"link but the icon download failed", {Game("A", "https://a.example", "")}, 0, false},
        {"icon but no link", {Game("A", "", "a")}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for every case, and the list is set before MakeIcon, whose last step enables
        // the ad.
        HeadlessWorld w;
        w.EmptyScene();
        GamesInfo::Instance().gamesData = c.list;
        IconRig r = MakeIcon(c.index);
        EXPECT_EQ(r.container->activeSelf(), c.shown);
        EXPECT_EQ(r.button->interactable, c.shown);
        EXPECT_EQ(r.image->enabled(), c.shown);
        // Only shown cases look into the list, since the others include an index of -1 and an
        // empty list.
        if (c.shown) {
            EXPECT_EQ(r.image->sprite, c.list[size_t(c.index)].appIcon);
        }
    }
}

TEST(IconAdTest, AClickOpensTheLinkOfTheGameShown) {
    HeadlessWorld w;
    w.EmptyScene();
    // Two different links, so opening the first entry instead of the one at index 1 would be
    // noticed.
    GamesInfo::Instance().gamesData = {Game("A", "https://a.example", "a"), Game("B", "https://b.example/b", "b")};
    IconRig r = MakeIcon(1);
    r.button->Click();
    EXPECT_EQ(w.engine.recordingSystem().openedUrls, std::vector<std::string>{"https://b.example/b"});
}

TEST(IconAdTest, AnIconEnabledBeforeItsPictureArrivedStaysHiddenUntilEnabledAgain) {
    HeadlessWorld w;
    w.EmptyScene();
    GamesInfo::Instance().gamesData = {Game("A", "https://a.example", "")};
    IconRig r = MakeIcon(0);
    // The picture arrives after the ad was enabled. A frame alone does not bring the icon up; the
    // ad has to be disabled and enabled again to read the list anew.
    GamesInfo::Instance().gamesData[0].appIcon = Sprite("a");
    w.Step();
    EXPECT_FALSE(r.container->activeSelf());
    r.ad->SetEnabled(false);
    r.ad->SetEnabled(true);
    EXPECT_TRUE(r.container->activeSelf());
}

TEST(IconAdTest, OnlyWebAddressesAreOpened) {
    HeadlessWorld w;
    w.EmptyScene();
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "intent://x", "https://a.example/x y"}) {
        GamesInfo::Instance().gamesData = {Game("A", link, "a")};
        IconRig r = MakeIcon(0);
        r.ad->OpenLink();
    }
    EXPECT_TRUE(w.engine.recordingSystem().openedUrls.empty());
    // One log line for each of the four links. The last one is https but holds a space, so the
    // scheme alone is not enough.
    EXPECT_EQ(w.log.Count("only http and https addresses are opened"), 4);
}

TEST(NativeAdHandlerTest, KeepsItsPanelHiddenEveryTimeItIsEnabled) {
    HeadlessWorld w;
    w.EmptyScene();
    auto* panel = GameObject::Create("NativePanel");
    // The handler sits on an object of its own, so hiding the panel does not disable the handler.
    auto* handler = GameObject::Create("Native")->AddComponent<NativeAdHandler>();
    EXPECT_TRUE(panel->activeSelf());
    handler->adNativePanel = panel;
    handler->SetEnabled(false);
    handler->SetEnabled(true);
    EXPECT_FALSE(panel->activeSelf());
    // Shown by hand to prove that ShowNativeAd leaves the panel up, and that the next enabling
    // hides it again.
    panel->SetActive(true);
    handler->ShowNativeAd();
    EXPECT_TRUE(panel->activeSelf());
    handler->SetEnabled(false);
    handler->SetEnabled(true);
    EXPECT_FALSE(panel->activeSelf());
    handler->adNativePanel = nullptr;  // unset: skipped
    handler->HideNativeAd();
}

}  // namespace
