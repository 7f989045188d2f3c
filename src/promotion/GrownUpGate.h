#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/scene/UI.h"

namespace pz {

// Stands before every address the game opens and every purchase, unlock or
// privacy choice: a multiplication a young child cannot work out and a
// grown-up answers at once, with three number buttons. Each question is new;
// a wrong answer brings another, and the third wrong one closes the gate.
// Closing opens nothing. Nothing in the pictures hints at the answer.
class GrownUpGate : public Component {
public:
    static constexpr int kAnswers = 3;
    int wrongAnswersAllowed = 3;
    // What passing leads to: an address (its host is shown) or a short line
    // saying what will happen ("Buy this chef").
    std::string url;
    std::function<void()> open;

    Ref<Text> question;     // "What is 7 × 8?"
    Ref<Text> destination;  // "Opens: store.example" or the action's line
    Ref<Text> feedback;     // after a wrong answer
    // The three answer buttons; each is renamed to its number ("Answer56") so
    // a script that has read the question clicks the right one by name.
    std::vector<Ref<Button>> answers;
    std::vector<Ref<Text>> answerLabels;

    void NewQuestion();  // called once its labels are in place, and after each wrong answer
    void Answer(int value);
    void Close();
    // Shows what the gate now guards (a second request takes the first one's place).
    void Guard(const std::string& target, std::function<void()> go);

    int rightAnswer() const { return right_; }
    int wrongAnswers() const { return wrong_; }
    const std::vector<int>& choices() const { return choices_; }
    // "store.example" for an address, the text itself otherwise.
    static std::string Destination(const std::string& target);
    static bool IsAddress(const std::string& target);

private:
    void Finish(bool passed);
    int right_ = 0;
    int wrong_ = 0;
    std::vector<int> choices_;
};

}  // namespace pz
