#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace pz {

// Instruction messages shown one at a time: the first at start, each next one
// 3 s of game time after the player has done what the one on screen asked.
// Scene controls report with ShowInstruction(number of the message, from 1).
class GameTutorial : public Component {
public:
    static constexpr double kNextMessageSeconds = 3;

    std::vector<Ref<GameObject>> Instruction;
    Ref<GameObject> MsgPanel;

    void Start() override;
    void ShowInstruction(int count);

    // The number (from 1) of the message waiting for its report, or 0.
    int waitingMessage() const { return nextMsg ? x : 0; }

private:
    Routine NextMessage(int count);
    void ShowMessage(int position, bool on);

    bool nextMsg = false;
    int x = 0;
};

}  // namespace pz
