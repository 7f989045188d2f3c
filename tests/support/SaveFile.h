#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"

namespace pz::test {

// Where the game keeps its save: the file's name is part of what the game
// promises the outside (a player's backup finds it there), so the tests
// name it themselves rather than asking the game.
inline std::string SavedGamePath() { return Files::Join(Engine::Current().dataFolder(), "SavedGame.json"); }

// The save file as the game last wrote it: its text, or "" (a failed test
// expectation) when there is none.
inline std::string SavedGameText() {
    std::string text, error;
    EXPECT_TRUE(Files::ReadAllText(SavedGamePath(), text, error)) << error;
    return text;
}

// The save file's members, parsed; null when there is no file or it is not JSON.
inline Json SavedGame() {
    std::string text, error;
    if (!Files::ReadAllText(SavedGamePath(), text, error)) return nullptr;
    Json j = Json::parse(text, nullptr, false);
    return j.is_discarded() ? Json(nullptr) : j;
}

// The coins the file holds, -1 when there is no file or no number there.
inline int SavedCoins() {
    Json j = SavedGame();
    return j.is_object() ? j.value("Coins", -1) : -1;
}

}  // namespace pz::test
