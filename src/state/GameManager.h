#pragma once

namespace pz {

// What this run has chosen so far, carried from scene to scene. Never saved.
class GameManager {
public:
    static GameManager& Instance();

    bool Initialized = false;  // the save file has been loaded in this process
    int objectivesAchieved = 0, selectedPlayer = 0, selectedLevel = 0, totalKills = 0, selectedTexture = 0;
    bool showStats = false;  // the level ended by the clock
    int pizzaIndex = 0;

    // Every member back to its default.
};

}  // namespace pz
