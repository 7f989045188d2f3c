#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"
#include "support/SaveFile.h"

namespace pz::test {

// A fresh world; it puts the process-wide state back to defaults itself, so
// the save file path follows this world's private data folder.
struct StateTest : ::testing::Test {
    HeadlessWorld w;

    // Points the save file at another data folder (before its first use: the
    // path is fixed then for the process).
    void UseDataFolder(const std::string& folder) { w.engine.SetDataFolder(folder); }


    static void WriteFile(const std::string& text) {
        std::string error;
        ASSERT_TRUE(Files::WriteAllTextAtomic(Vorn_SaveLoad::filePath(), text, error)) << error;
    }

    int Warnings() const {
        int n = 0;
        for (const auto& e : w.log.entries) n += e.level == LogLevel::Warning;
        return n;
    }

    static bool IsLowerHex64(const std::string& s) {
        return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
    }
};

// A record with every member away from its default and both lists filled.
inline void FillSample(SaveData& d) {
    d.RemoveAds = true;
    d.LevelsUnlocked = 4;
    d.EventsUnlocked = 2;
    d.SelectedAvatar = 3;
    d.ProfileName = "Mia";
    d.ProfileCreated = true;
    d.isSound = false;
    d.isMusic = true;
    d.isVibration = false;
    d.isRightControls = true;
    d.Coins = 1250;
    d.Players = {{"Chef", 80, 40, 30, false}, {"Baker", 60, 70, 20, true}};
    d.pizzaProps = {{false}, {true}, {true}};
}

}  // namespace pz::test
