/*
 * Checks how a coin reward is counted into the balance: the amount is split into steps a tenth of
 * a second apart, the label follows them, and the save file is written once at the end. Tests hand
 * over an amount by setting addCoins and then addNow. Pay does this and collects the label texts
 * until the save observer reports a write. Balances are then read from SaveData in memory and from
 * the file through SavedCoins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/CoinsAdder.h"
#include "platform/core/Time.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"
#include "support/SaveFile.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

class CoinsAdderTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.EmptyScene();
        GameObject* go = GameObject::Create("Counter");
        adder = go->AddComponent<CoinsAdder>();
        label = go->AddComponent<Text>();
        adder->coins = label;
        sound = go->AddComponent<AudioSource>();
        sound->clip = AudioClip{"sounds/coins", 5};
        sound->loop = true;
        adder->coinSound = sound;
        anim = GameObject::Create("CoinsAnim");
        anim->SetActive(false);
        adder->coinsAnim = anim;
        // Start runs in this step, so the label, sound and animation have to be attached before
        // it.
        w.Step();  // Start
    }

    // The label after each 0.1 s step until the file is written, from an `amount` handed over now.
    std::vector<std::string> Pay(int amount, int iterations) {
        // The write of the file is the end signal. The counter is cleared before the observer is
        // set, and the loop gives up after 12000 frames, 200 s, if no write comes. Texts are kept
        // only when they differ from the last, so frames between two steps add nothing. The first
        // text is taken after one frame, so the first step has to land in that frame.
        adder->doItrations = iterations;
        adder->addCoins = amount;
        adder->addNow = true;
        std::vector<std::string> shown;
        saves = 0;
        Vorn_SaveLoad::SetSaveObserver([this](const std::string&) { saves++; });
        for (int f = 0; f < 60 * 200 && saves == 0; ++f) {
            w.Step();
            if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
        }
        // The observer captures this fixture, so it is taken off before the call returns.
        Vorn_SaveLoad::SetSaveObserver(nullptr);
        return shown;
    }

    HeadlessWorld w;
    Ref<CoinsAdder> adder;
    Ref<Text> label;
    Ref<AudioSource> sound;
    Ref<GameObject> anim;
    int saves = 0;
};

// Builds the expected labels as running sums: from 1000, steps of 30 give "1030", "1060" and so
// on. Numbers are not padded, whereas a zero balance shows as "000", so the cases start from 1000.
std::vector<std::string> Counting(int from, std::vector<int> steps) {
    std::vector<std::string> out;
    for (int s : steps) out.push_back(std::to_string(from += s));
    return out;
}

}  // namespace

TEST_F(CoinsAdderTest, StartShowsTheSavedBalance) {
    EXPECT_TRUE(GameManager::Instance().Initialized);
    EXPECT_EQ(label->text, "000") << "the one coin rule";
}

TEST_F(CoinsAdderTest, AmountsRiseInStepsAndTheFileIsWrittenOnceAtTheEnd) {
    struct Case { const char* name; int amount, iterations; std::vector<int> steps; };
    const Case cases[] = {
        {"300 in ten of 30", 300, 10, std::vector<int>(10, 30)},
        {"305 as ten of 30 and a 5", 305, 10, [] { auto v = std::vector<int>(10, 30); v.push_back(5); return v; }()},
        {"7 below the step count: seven of 1", 7, 10, std::vector<int>(7, 1)},
        {"no steps asked for: steps of 1", 4, 0, std::vector<int>(4, 1)},
        {"a negative step count counts as none", 3, -5, std::vector<int>(3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData::Instance().Coins = 1000;
        // The serial keeps rising from case to case, so the check is for one more than before.
        unsigned plays = sound->playSerial();
        double started = Time::unscaledTime();
        auto shown = Pay(c.amount, c.iterations);
        EXPECT_EQ(shown, Counting(1000, c.steps));
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(SaveData::Instance().Coins, 1000 + c.amount);
        EXPECT_EQ(pz::test::SavedCoins(), 1000 + c.amount);
        EXPECT_EQ(sound->playSerial(), plays + 1);
        EXPECT_FALSE(sound->isPlaying());
        EXPECT_FALSE(anim->activeSelf());
        // The remainder step costs no extra tenth: 305 changes the label eleven times but takes
        // 1.0 s, like 300.
        int whole = int(c.steps.size()) - (c.amount == 305 ? 1 : 0);
        EXPECT_NEAR(Time::unscaledTime() - started, 0.1 * whole, 0.05);
    }
}

TEST_F(CoinsAdderTest, ZeroPlaysAndStopsTheSoundAndSavesTheSameBalance) {
    SaveData::Instance().Coins = 40;
    unsigned plays = sound->playSerial();
    Pay(0, 10);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(sound->playSerial(), plays + 1);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(pz::test::SavedCoins(), 40);
}

TEST_F(CoinsAdderTest, StepsGoOnInRealTimeWithTheGameClockStopped) {
    Time::SetTimeScale(0);
    adder->addCoins = 300;
    adder->addNow = true;
    w.Step();
    EXPECT_TRUE(anim->activeSelf());
    EXPECT_TRUE(sound->isPlaying());
    // Ten steps take 1.0 s, so 1.2 s covers them and the write, with game time at 0 throughout.
    w.StepSeconds(1.2);
    EXPECT_EQ(SaveData::Instance().Coins, 300);
    EXPECT_EQ(pz::test::SavedCoins(), 300);
}

TEST_F(CoinsAdderTest, ResetDuringAnAdditionRestartsTheLabelButNotTheBalance) {
    SaveData::Instance().Coins = 1000;
    adder->addCoins = 300;
    adder->addNow = true;
    // The first step comes at once and the others every 6 frames, at frames 1, 7 and 13: 3 * 30 =
    // 90.
    w.Step(13);  // three steps shown
    ASSERT_EQ(label->text, "1090");
    adder->resetNow = true;
    // The reset sets the displayed count to 0 but does not cancel the addition. The remaining
    // seven steps show 7 * 30 = 210, while the balance goes on to 1000 + 300.
    w.StepSeconds(1.2);
    EXPECT_EQ(adder->addCoins, 0);
    EXPECT_EQ(label->text, "210") << "seven steps counted on from 0";
    EXPECT_EQ(SaveData::Instance().Coins, 1300);
}

TEST_F(CoinsAdderTest, ASecondHandOverDuringAnAdditionAddsBoth) {
    adder->addCoins = 300;
    adder->addNow = true;
    // After 20 frames, a third of a second, most of the 300 is still to be counted when the 50
    // arrives.
    w.Step(20);
    adder->addCoins = 50;
    adder->addNow = true;
    w.StepSeconds(2);
    EXPECT_EQ(SaveData::Instance().Coins, 350);
    EXPECT_EQ(pz::test::SavedCoins(), 350);
}

TEST_F(CoinsAdderTest, AnUnsetLabelOrSoundIsSkipped) {
    adder->coins = nullptr;
    adder->coinSound = nullptr;
    adder->coinsAnim = nullptr;
    // Pay reads the fixture's own label reference, so it works with the adder's label unset and
    // still ends at the write.
    Pay(20, 10);
    EXPECT_EQ(SaveData::Instance().Coins, 20);
    EXPECT_EQ(pz::test::SavedCoins(), 20);
}

// The meal reward on a purse near the top holds there, in the label and the file.
TEST_F(CoinsAdderTest, ARewardOnAFullPurseHoldsAtTheLargestBalance) {
    // There is room for 647 coins. Steps of 100 reach 2147483600 after six, and the seventh would
    // pass the largest int, so the balance stops at 2147483647.
    SaveData::Instance().Coins = 2147483000;
    Pay(1000, 10);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(SaveData::Instance().Coins, 2147483647);
    EXPECT_EQ(test::SavedCoins(), 2147483647);
}
