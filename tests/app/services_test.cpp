#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Services.h"
#include "platform/core/Log.h"
#include "support/HeadlessWorld.h"

using namespace pz;

namespace {

// Sets PIZZA_ASSETS for one test and puts back what was there.
struct AssetsVariable {
    explicit AssetsVariable(const char* value) {
        if (const char* old = std::getenv("PIZZA_ASSETS")) saved = old, had = true;
        if (value) setenv("PIZZA_ASSETS", value, 1);
        else unsetenv("PIZZA_ASSETS");
    }
    ~AssetsVariable() {
        if (had) setenv("PIZZA_ASSETS", saved.c_str(), 1);
        else unsetenv("PIZZA_ASSETS");
    }
    std::string saved;
    bool had = false;
};

}  // namespace

TEST(ServicesTest, TheAssetsFolderIsTheSourceTreesUnlessTheEnvironmentSaysOtherwise) {
    LogCapture log;
    {
        AssetsVariable unset(nullptr);
        EXPECT_EQ(AssetsFolder(), std::string(PIZZA_SOURCE_DIR) + "/assets");
    }
    {
        AssetsVariable empty("");
        EXPECT_EQ(AssetsFolder(), std::string(PIZZA_SOURCE_DIR) + "/assets") << "an empty value is no override";
    }
    test::TempDir elsewhere;
    {
        AssetsVariable set(elsewhere.path.c_str());
        EXPECT_EQ(AssetsFolder(), elsewhere.path);
    }
    EXPECT_TRUE(log.entries.empty());
    {
        AssetsVariable wrong("/no/such/assets");
        EXPECT_EQ(AssetsFolder(), "/no/such/assets") << "the player's choice stands";
    }
    EXPECT_EQ(log.Count("PIZZA_ASSETS is set to '/no/such/assets', which is not a folder"), 1);
}
