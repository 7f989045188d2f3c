/*
 * Runs the promotion manager with the real curl client against a local web server, where the first
 * part of the path picks the answer to give. Run sets the base address, starts a manager and steps
 * frames until no routine is left; the tests then look at the shared game list, the registered
 * pictures, the log and the paths the server was asked for. One server process serves the whole
 * suite, while the world is made anew for each test. Fault tests first put an old list in place,
 * to prove that a failed download leaves it untouched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LocalServer.h"
#include "backends/curl/CurlHttpClient.h"
#include "platform/services/Http.h"
#include "platform/services/Pictures.h"
#include "promotion/CrossPromotionManager.h"
#include "promotion/GamesInfo.h"
#include "promotion/PromotionSettings.h"

using namespace pz;
using pz::test::HeadlessWorld;
using pz::test::LocalServer;

namespace {

class CrossPromotionHttp : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new LocalServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so a server that did not start shows its
        // own error instead of many failed downloads.
        ASSERT_TRUE(server->ok()) << server->error();
        Http::SetClient(std::make_shared<CurlHttpClient>());
        settings().document.connectTimeoutSeconds = 5;
        // Both document limits lie below the 20 s that Run waits, so a hanging list ends as a
        // logged fault and not as a wait that ran out.
        settings().document.overallTimeoutSeconds = 10;
        w.EmptyScene();
    }

    PromotionSettings& settings() { return PromotionSettings::Current(); }

    // A list from an earlier visit, to show what a fault leaves alone.
    void SeedOldList() { GamesInfo::Instance().gamesData = {{"0.9", "Old Game", "https://games.example/old", "old"}}; }
    void ExpectOldList() {
        const auto& g = GamesInfo::Instance().gamesData;
        ASSERT_EQ(g.size(), 1u);
        EXPECT_EQ(g[0].appName, "Old Game");
        // The icon is compared too, so a fault that kept the entry but cleared its picture would
        // be noticed.
        EXPECT_EQ(g[0].appIcon, Sprite("old"));
    }

    // Starts a manager against `base` and steps until all its downloads ended.
    CrossPromotionManager* Run(const std::string& base, int maxLoads = 2) {
        // The address and maxLoads have to be in place before the first step, which sets the
        // manager going.
        settings().baseUrl = base;
        auto* m = GameObject::Create("CrossPromotion")->AddComponent<CrossPromotionManager>();
        m->maxLoads = maxLoads;
        // This step must come before the wait: with no routine started yet, the count could be 0
        // and the wait would end at once.
        w.Step();
        EXPECT_TRUE(w.StepUntilInRealTime([&] { return w.engine.routineCount() == 0; }, 20)) << "downloads never ended";
        return m;
    }
    int Faults() const { return w.log.Count("Cross promotion:"); }

    static LocalServer* server;
    HeadlessWorld w;
};
LocalServer* CrossPromotionHttp::server = nullptr;

TEST_F(CrossPromotionHttp, FiveEntriesGetTheirListAndTheFirstTwoIcons) {
    auto* m = Run(server->Base("five"));
    const auto& g = GamesInfo::Instance().gamesData;
    ASSERT_EQ(g.size(), 5u);
    EXPECT_EQ(g[0].appName, "Pasta Party");
    EXPECT_EQ(g[0].appVersion, "1.0");
    EXPECT_EQ(g[4].appLink, "https://games.example/4");
    EXPECT_EQ(g[0].appIcon, Sprite(CrossPromotionManager::IconSprite(0)));
    EXPECT_EQ(g[1].appIcon, Sprite(CrossPromotionManager::IconSprite(1)));
    // maxLoads is 2, so entries 2 to 4 keep their names and links but get no icon.
    for (size_t i = 2; i < 5; ++i) EXPECT_FALSE(g[i].appIcon) << i;
    // iconName and serverPath hold the last icon asked for, the one at index 1; the space in its
    // name is sent as %20.
    EXPECT_EQ(m->iconName, "Taco Truck");
    EXPECT_EQ(m->serverPath, server->Base("five") + "Icons/Taco%20Truck.png");
    auto size = Pictures::registered().at(CrossPromotionManager::IconSprite(0));
    EXPECT_EQ(size.width, 96);
    std::string asked = server->Asked();
    EXPECT_NE(asked.find("/five/Icons/Pasta%20Party.png"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("Sushi"), std::string::npos) << "only maxLoads icons are fetched";
    EXPECT_EQ(Faults(), 0);
}

TEST_F(CrossPromotionHttp, ListsOfOneAndNoneAndADocumentWithoutTheList) {
    Run(server->Base("one"));
    ASSERT_EQ(GamesInfo::Instance().gamesData.size(), 1u);
    EXPECT_TRUE(GamesInfo::Instance().gamesData[0].appIcon);

    Run(server->Base("empty"));
    // A list that is present but empty replaces the one before it. A document without the list,
    // tested below, leaves the old one as it was.
    EXPECT_TRUE(GamesInfo::Instance().gamesData.empty());
    EXPECT_EQ(server->Asked().find("/empty/Icons"), std::string::npos);

    SeedOldList();
    Run(server->Base("nolist"));
    ExpectOldList();
    EXPECT_EQ(Faults(), 0);
}

TEST_F(CrossPromotionHttp, ANewVisitReplacesTheListAndItsIcons) {
    Run(server->Base("five"));
    Run(server->Base("one"));
    const auto& g = GamesInfo::Instance().gamesData;
    // Going from five entries to one shows that the list is replaced, not merged or filled up.
    ASSERT_EQ(g.size(), 1u);
    EXPECT_TRUE(g[0].appIcon);
}

TEST_F(CrossPromotionHttp, ANameFromTheServerStaysOnePathSegment) {
    Run(server->Base("odd"));
    std::string asked = server->Asked();
    // Decoded, the name is ../../secret?x=1 y. With its slashes and question mark escaped it can
    // neither climb out of the Icons folder nor start a query.
    EXPECT_NE(asked.find("/odd/Icons/..%2F..%2Fsecret%3Fx%3D1%20y.png"), std::string::npos) << asked;
}

// Every fault of the list: one log line with the error, the old list intact.
struct ListFault {
    const char* name;
    // A function, so the address is made when its case runs; for the refused connection the port
    // is then let go just before it is used.
    std::function<std::string()> base;
    const char* logged;
    const char* orLogged = nullptr;  // another wording of the same fault
};

TEST_F(CrossPromotionHttp, EveryFaultOfTheListIsOneLineAndLosesNothing) {
    // Small enough for the oversized answer to hit the cap, which the logged message repeats as
    // 1000 bytes.
    settings().document.maxBodyBytes = 1000;
    const std::vector<ListFault> cases = {
        {"404", [] { return server->Base("e404"); }, "HTTP 404"},
        {"500", [] { return server->Base("e500"); }, "HTTP 500"},
        {"refused", [] { return "http://127.0.0.1:" + std::to_string(LocalServer::ClosedPort()) + "/"; },
         "Couldn't connect to server"},
        {"unresolvable", [] { return std::string("http://promo-host.invalid/"); }, "Could not resolve host",
         // Without a network the resolver may give up by time instead.
         "Resolving timed out"},
        {"cut short", [] { return server->Base("cut"); }, "transfer closed"},
        {"not JSON", [] { return server->Base("notjson"); }, "it is not JSON"},
        {"wrong type", [] { return server->Base("wrongtype"); }, "gamesData is not a list"},
        {"wrong entry", [] { return server->Base("wrongentry"); }, "gamesData[0].appName is not a text"},
        {"over the cap", [] { return server->Base("big"); }, "larger than the cap of 1000 bytes"},
        // Only a 200 answer is the list; no redirect is followed, to another host least of all.
        {"302 without Location", [] { return server->Base("nolocation"); }, "HTTP 302"},
        {"299", [] { return server->Base("e299"); }, "HTTP 299"},
        {"redirect elsewhere", [] { return server->Base("elsewhere"); }, "HTTP 302"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.log.entries.clear();
        // The log and the old list are set up again for each case, so neither a line nor a loss
        // from one case can be taken for the next one's.
        SeedOldList();
        Run(c.base());
        ExpectOldList();
        EXPECT_EQ(Faults(), 1);
        EXPECT_TRUE(w.log.Contains(c.logged) || (c.orLogged && w.log.Contains(c.orLogged)))
            << (w.log.entries.empty() ? "" : w.log.entries.back().text);
    }
    EXPECT_EQ(server->Asked().find("/five/"), std::string::npos) << "the redirect was followed:\n" << server->Asked();
}

TEST_F(CrossPromotionHttp, AStalledServerTimesOutInOneLine) {
    settings().document.connectTimeoutSeconds = 1;
    // The overall limit is the shorter of the two, so the download ends after about half a second
    // even though the connection itself succeeds.
    settings().document.overallTimeoutSeconds = 0.5;
    SeedOldList();
    Run(server->Base("stall"));
    ExpectOldList();
    EXPECT_EQ(Faults(), 1);
    EXPECT_TRUE(w.log.Contains("timed out")) << w.log.entries.back().text;
}

// Icon faults: the list is the new one; the failed entry has no icon; the others go on.
TEST_F(CrossPromotionHttp, IconFaultsLeaveOnlyThatEntryWithoutIcon) {
    settings().icon.maxBodyBytes = 4000;
    Run(server->Base("notpic"));
    const auto& g = GamesInfo::Instance().gamesData;
    ASSERT_EQ(g.size(), 2u);
    EXPECT_FALSE(g[0].appIcon);
    EXPECT_FALSE(g[1].appIcon);
    EXPECT_EQ(w.log.Count("is not a PNG picture"), 2);
    // Two faults in all, one for each icon, so the list itself was read without complaint.
    EXPECT_EQ(Faults(), 2);

    w.log.entries.clear();
    Run(server->Base("bigicon"));
    EXPECT_FALSE(GamesInfo::Instance().gamesData[0].appIcon);
    EXPECT_EQ(w.log.Count("larger than the cap of 4000 bytes"), 1);

    // Many pixels in few bytes is refused before it is decoded.
    w.log.entries.clear();
    // 4 << 20 is 4194304 bytes. The byte cap is raised so that the pixel limit, 1048576 or 1024 by
    // 1024, is what refuses this picture.
    settings().icon.maxBodyBytes = 4 << 20;
    Run(server->Base("hugeicon"));
    EXPECT_FALSE(GamesInfo::Instance().gamesData[0].appIcon);
    EXPECT_EQ(w.log.Count("more than the 1048576 pixels"), 1) << w.log.entries.back().text;
    settings().icon.maxBodyBytes = 4000;

    w.log.entries.clear();
    Run(server->Base("cuticon"));
    // The first icon arrives although the second one fails, and the single log line names the
    // entry that lost its picture.
    EXPECT_TRUE(GamesInfo::Instance().gamesData[0].appIcon);
    EXPECT_FALSE(GamesInfo::Instance().gamesData[1].appIcon);
    EXPECT_EQ(Faults(), 1);
    EXPECT_TRUE(w.log.Contains("'Taco Truck'"));
}

}  // namespace
