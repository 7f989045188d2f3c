/*
 * Builds a promotion strip by hand in a headless world, writes the XML catalogue and icon files it
 * reads into a temporary assets folder, and steps time to see which game is shown. The list of
 * games and the Initialized flag are static, shared by the strips of one process, while each strip
 * counts its own ticks. Tests that need a new reading therefore call NewProcess first. The last
 * test points the same strip at the assets in the source tree.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/data/Files.h"
#include "platform/scene/UI.h"
#include "promotion/PromotionSettings.h"
#include "promotion/Vorn_CrossPromotion.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;
using pz::test::TempDir;

namespace {

// The third id holds an escaped ampersand, so it reads as com.test.gamma&x; the note in the first
// game is an element the reader has to pass over.
const char* kThreeGames = R"(<?xml version="1.0"?>
<catalogue>
  <game><name>Alpha</name><bundleid>com.test.alpha</bundleid><appid>1</appid><note>ignored</note></game>
  <game><name>Beta</name><bundleid>com.test.beta</bundleid><appid>2</appid></game>
  <game><name>Gamma</name><bundleid>com.test.gamma&amp;x</bundleid><appid>3</appid></game>
</catalogue>)";

class CatalogueStrip : public ::testing::Test {
protected:
    void SetUp() override {
        w.engine.assetsFolder = assets.path;
        w.EmptyScene();
    }

    void Write(const std::string& relative, const std::string& text) {
        std::string path = Files::Join(assets.path, relative);
        // The parent folders are made first, since a test may name a path in a folder that does
        // not exist yet.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string error;
        ASSERT_TRUE(Files::WriteAllTextAtomic(path, text, error)) << error;
    }
    void WriteCatalogue(const char* xml) {
        // Only Alpha and Beta get an icon file, one svg and one png, to show that either kind is
        // found under a name without its ending.
        Write("CrossPromotion/Developers/Velmora.xml", xml);
        Write("CrossPromotion/Icons/Velmora/com.test.alpha.svg", "<svg/>");
        Write("CrossPromotion/Icons/Velmora/com.test.beta.png", "png");
    }

    struct Strip {
        Vorn_CrossPromotion* c;
        GameObject *panel, *banner, *frame;
        Image *iconBanner, *iconFrame;
        Text* name;
    };
    Strip Make(Promo layout, bool enabled = true, float rate = 5) {
        Strip s;
        s.panel = GameObject::Create("Strip");
        s.banner = GameObject::Create("Banner", s.panel);
        s.frame = GameObject::Create("Frame", s.panel);
        s.iconBanner = GameObject::Create("IconB", s.banner)->AddComponent<Image>();
        s.iconFrame = GameObject::Create("IconF", s.frame)->AddComponent<Image>();
        s.name = GameObject::Create("Name", s.banner)->AddComponent<Text>();
        // The fields are filled in after the component is added but before the caller steps the
        // world, so the strip's first frame already sees them. A test may change more of them,
        // such as Developr, until that step.
        s.c = s.panel->AddComponent<Vorn_CrossPromotion>();
        s.c->EnabePromotion = enabled;
        s.c->PromoType = layout;
        s.c->RepeatRate = rate;
        s.c->PromotionPanel = s.panel;
        s.c->BannerPanel = s.banner;
        s.c->FramePanel = s.frame;
        s.c->Icon_banner = s.iconBanner;
        s.c->Icon_frame = s.iconFrame;
        s.c->Name_banner = s.name;
        return s;
    }

    // Declared before the world, so the folder is destroyed after it.
    TempDir assets;
    HeadlessWorld w;
};

TEST_F(CatalogueStrip, ReadsEveryGameWithItsIconAndCyclesOnePerRepeat) {
    WriteCatalogue(kThreeGames);
    Strip s = Make(Promo::Banner);
    w.Step();
    auto& games = Vorn_CrossPromotion::PromoGames();
    ASSERT_EQ(games.size(), 3u);
    EXPECT_TRUE(Vorn_CrossPromotion::Initialized);
    EXPECT_EQ(games[0].Name, "Alpha");
    EXPECT_EQ(games[0].AppID, "1");
    EXPECT_EQ(games[0].Icon, Sprite("CrossPromotion/Icons/Velmora/com.test.alpha"));
    EXPECT_EQ(games[1].Icon, Sprite("CrossPromotion/Icons/Velmora/com.test.beta"));
    EXPECT_FALSE(games[2].Icon) << "not a package id: no icon looked up";
    EXPECT_TRUE(s.banner->activeSelf());
    EXPECT_FALSE(s.frame->activeSelf());
    EXPECT_TRUE(s.c->promoLink.empty()) << "nothing before the first tick";

    // First game 1 s after start, then one per RepeatRate (5 s): 1, 6, 11, 16 s.
    std::vector<std::string> shown;
    double start = Time::time();
    w.StepSeconds(0.9);
    EXPECT_EQ(s.name->text, "") << "not yet at 0.9 s";
    for (double t : {1.0, 5.85, 6.0, 11.0, 16.0}) {
        // Each pass steps only what is left up to start + t + 0.05, so rounding to frames does not
        // add up. The 5.85 sample looks at about 5.9 s, just before the second tick, and must
        // still be Alpha; the one at 16 s comes after all three games and wraps round to Alpha.
        w.StepSeconds(start + t + 0.05 - Time::time());
        shown.push_back(s.name->text);
        EXPECT_EQ(s.c->promoName, s.name->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Alpha", "Alpha", "Beta", "Gamma", "Alpha"}));
    EXPECT_EQ(s.iconBanner->sprite, games[0].Icon);
    EXPECT_EQ(s.c->promoLink, "https://play.google.com/store/apps/details?id=com.test.alpha");
    s.c->OpenPromoGame();
    EXPECT_EQ(w.engine.recordingSystem().openedUrls.back(), s.c->promoLink);
}

TEST_F(CatalogueStrip, TheStoreIdIsOneQueryValue) {
    WriteCatalogue(kThreeGames);
    Strip s = Make(Promo::Frame);
    // The ticks fall at 1, 6 and 11 s, so 11.1 s is just after the third game appears.
    w.StepSeconds(11.1);
    EXPECT_EQ(s.c->promoName, "Gamma");
    // The ampersand has to become %26; left as it is, it would end the id and begin a second query
    // parameter.
    EXPECT_EQ(s.c->promoLink, "https://play.google.com/store/apps/details?id=com.test.gamma%26x");
    EXPECT_TRUE(s.frame->activeSelf());
    EXPECT_FALSE(s.banner->activeSelf());
    EXPECT_EQ(s.name->text, "") << "the frame layout writes no name";
}

TEST_F(CatalogueStrip, TwoStripsShareOneReadingAndCountOnTheirOwn) {
    WriteCatalogue(kThreeGames);
    Strip a = Make(Promo::Banner);
    w.StepSeconds(1.1);
    Strip b = Make(Promo::Banner);
    b.c->Developr = Developers::Tandrix;  // no catalogue of its own is read: the first one stands
    // About 2.2 s after the first strip began, its second tick at 6 s is still to come, and the
    // second strip has just had its first. Both indexes are 1 only if each strip counts from its
    // own start.
    w.StepSeconds(1.1);
    EXPECT_EQ(Vorn_CrossPromotion::PromoGames().size(), 3u);
    EXPECT_EQ(a.c->index, 1);
    EXPECT_EQ(b.c->index, 1);
    EXPECT_EQ(b.name->text, "Alpha");
}

TEST_F(CatalogueStrip, AHiddenStripStillReadsTheCatalogue) {
    WriteCatalogue(kThreeGames);
    Strip s = Make(Promo::Banner, false);
    // Long enough for the first tick at 1 s, which must set no link while the promotion is
    // switched off.
    w.StepSeconds(2);
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_EQ(Vorn_CrossPromotion::PromoGames().size(), 3u);
    EXPECT_TRUE(s.c->promoLink.empty());
}

TEST_F(CatalogueStrip, ABrokenOrMissingCatalogueLeavesTheStripEmptyAndIsTriedAgain) {
    struct Case { const char* name; const char* xml; const char* logged; bool huge = false; };
    const std::vector<Case> cases = {
        {"missing", nullptr, "(missing)"},
        {"not XML", "<games><game><name>A</name></games>", "is not XML"},
        {"empty", "", "is not XML"},
        // A 2 GiB sparse file is refused from its size, never read.
        {"huge", kThreeGames, "more than the 262144", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.NewProcess();  // each case is read as a fresh process reads it
        std::filesystem::remove_all(Files::Join(assets.path, "CrossPromotion"));
        if (c.xml) Write("CrossPromotion/Developers/Velmora.xml", c.xml);
        if (c.huge) {
            // off_t(2) << 30 is 2147483648 bytes. truncate lengthens the file without writing
            // data, and it still begins with a good catalogue, so its size is the only reason to
            // refuse it.
            ASSERT_EQ(::truncate(Files::Join(assets.path, "CrossPromotion/Developers/Velmora.xml").c_str(), off_t(2) << 30), 0);
        }
        w.log.entries.clear();
        Strip s = Make(Promo::Banner);
        // Seven seconds take in the ticks at 1 s and 6 s, yet one log line is expected: a failed
        // reading is not reported again on each tick.
        w.StepSeconds(7);
        EXPECT_FALSE(Vorn_CrossPromotion::Initialized);
        EXPECT_TRUE(Vorn_CrossPromotion::PromoGames().empty());
        EXPECT_EQ(s.name->text, "");
        EXPECT_EQ(w.log.Count("Cross promotion: the catalogue"), 1);
        EXPECT_TRUE(w.log.Contains(c.logged));
        Destroy(s.panel);
        // Gives the world a frame to drop the strip before the next case builds its own.
        w.Step();
    }
    // Mended, the next strip reads it.
    WriteCatalogue(kThreeGames);
    // There is no NewProcess since the last failed case, so this shows that a failure is not
    // remembered as a finished reading.
    Make(Promo::Banner);
    w.Step();
    EXPECT_TRUE(Vorn_CrossPromotion::Initialized);
}

TEST_F(CatalogueStrip, AMissingIconOrAPathInTheIdGivesAGameWithoutIcon) {
    // The elements are called c and g here, unlike in the other catalogues: the reading does not
    // depend on what the root and its entries are called.
    Write("CrossPromotion/Developers/Velmora.xml",
          "<c><g><name>A</name><bundleid>com.none</bundleid><appid>1</appid></g>"
          "<g><name>B</name><bundleid>../../art/splash_logo</bundleid><appid>2</appid></g></c>");
    Write("art/splash_logo.svg", "<svg/>");
    Strip s = Make(Promo::Banner);
    w.StepSeconds(1.1);
    auto& games = Vorn_CrossPromotion::PromoGames();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_FALSE(games[0].Icon);
    EXPECT_FALSE(games[1].Icon);
    EXPECT_FALSE(s.iconBanner->sprite);
    // A game without an icon is still shown by name; it is not passed over.
    EXPECT_EQ(s.name->text, "A");
}

TEST_F(CatalogueStrip, TheShippedCataloguesHoldThreeGamesWithIconsEach) {
    w.engine.assetsFolder = PIZZA_SOURCE_DIR "/assets";
    for (Developers d : {Developers::Velmora, Developers::Tandrix}) {
        SCOPED_TRACE(DeveloperName(d));
        // Without this the first developer's list would stand for the second as well, and its
        // catalogue would go unread.
        w.NewProcess();
        Strip s = Make(Promo::Banner);
        s.c->Developr = d;
        w.Step();
        const auto& games = Vorn_CrossPromotion::PromoGames();
        ASSERT_GE(games.size(), 3u);
        for (const auto& g : games) {
            EXPECT_FALSE(g.Name.empty());
            EXPECT_TRUE(g.Icon) << g.BundleID;
        }
        Destroy(s.panel);
        w.Step();
    }
    EXPECT_EQ(w.log.Count("Cross promotion"), 0);
}

}  // namespace
