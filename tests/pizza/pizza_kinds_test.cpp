/*
 * Checks the pizza list against the pictures on disk and against the chosen index kept in the
 * shared GameManager. Chosen reads that index and falls back to the first kind, with one log line
 * per call, when it lies outside the list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "pizza/PizzaKinds.h"
#include "state/GameManager.h"
#include "support/HeadlessWorld.h"

using namespace pz;

namespace {

std::string FileOf(const std::string& sprite) {
    return std::string(PIZZA_SOURCE_DIR) + "/assets/" + sprite + ".svg";
}

TEST(PizzaKinds, EveryKindHasItsOwnPicturesAndEachPictureExists) {
    std::set<std::string> seen;
    ASSERT_GE(PizzaKinds::count(), 4);
    for (int i = 0; i < PizzaKinds::count(); ++i) {
        const PizzaKindArt& k = PizzaKinds::At(i, "test");
        for (const std::string& s : {k.cutShape(), k.sauce(), k.baked(), k.tray(), k.card()}) {
            EXPECT_TRUE(std::filesystem::exists(FileOf(s))) << s;
            EXPECT_TRUE(seen.insert(s).second) << s << " is shared";
        }
        // The menu picture is not put into the seen set, so kinds may share it.
        EXPECT_TRUE(std::filesystem::exists(FileOf(k.menu()))) << k.menu();
    }
}

TEST(PizzaKinds, AnIndexOutsideTheListIsLoggedAndShowsTheFirstKind) {
    LogCapture log;
    for (int bad : {-1, PizzaKinds::count(), 1000}) {
        GameManager::Instance().pizzaIndex = bad;
        EXPECT_STREQ(PizzaKinds::Chosen("Cooking").id, PizzaKinds::At(0, "x").id);
    }
    EXPECT_EQ(log.Count("Cooking: pizza kind "), 3);
    // A valid index adds no log line, so the count stays at 3.
    GameManager::Instance().pizzaIndex = 2;
    EXPECT_STREQ(PizzaKinds::Chosen("Cooking").id, "veggie");
    EXPECT_EQ(log.Count("pizza kind"), 3);
}

}  // namespace
