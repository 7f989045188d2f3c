/*
 * Walks through the messages with two fields: x holds the number expected next, and nextMsg says
 * whether a report counts, so ShowInstruction and the NextMessage coroutine hand control back and
 * forth.
 */
#include "frame/GameTutorial.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace pz {

void GameTutorial::ShowMessage(int position, bool on) {
    if (position < 0 || size_t(position) >= Instruction.size()) return;
    if (GameObject* msg = Instruction[size_t(position)].get()) msg->SetActive(on);
}

void GameTutorial::Start() {
    if (Instruction.empty()) {
        Debug::LogWarning("GameTutorial on '" + gameObject().name + "' has no messages; it shows nothing");
        return;
    }
    if (MsgPanel) MsgPanel->SetActive(true);
    ShowMessage(0, true);
    nextMsg = true;
    x = 1;
}

void GameTutorial::ShowInstruction(int count) {
    // Early, repeated or out-of-order reports are dropped.
    if (!nextMsg || count != x) return;
    x = count + 1;
    Time::SetTimeScale(1);
    if (MsgPanel) MsgPanel->SetActive(false);
    ShowMessage(count - 1, false);
    nextMsg = false;
    StartCoroutine(NextMessage(count));
}

Routine GameTutorial::NextMessage(int count) {
    co_await Wait::Seconds(kNextMessageSeconds);
    // count is also the zero-based position of the following message, so after message 3 of 3
    // nothing is left to show.
    if (size_t(count) == Instruction.size()) co_return;
    if (MsgPanel) MsgPanel->SetActive(true);
    ShowMessage(count, true);
    nextMsg = true;
}

}  // namespace pz
