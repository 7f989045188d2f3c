/*
 * Puts a multiplication question in front of an action and runs the action only after a right
 * answer. Guard stores the target and the callback, NewQuestion sets the product that Answer
 * compares with, and a pass, too many misses or Close all end in Finish, which destroys the gate's
 * object. A target may be an address or a plain phrase, and IsAddress decides how it is shown and
 * logged.
 */
#include "promotion/GrownUpGate.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/services/WebLinks.h"
#include <algorithm>

namespace pz {

namespace {

// Both factors from 3 to 9 and never 5 or 10's easy tables: 3 × 4 up to 9 × 9.
int Factor() {
    static const int kFactors[] = {3, 4, 6, 7, 8, 9};
    return kFactors[Random::Range(0, 6)];
}

}  // namespace

bool GrownUpGate::IsAddress(const std::string& target) { return WebLinks::IsOpenable(target); }

std::string GrownUpGate::Destination(const std::string& target) {
    if (!IsAddress(target)) return target;
    // Scheme, then the host up to the first of / ? # : (a port is not the host).
    size_t start = target.find("://") + 3;
    size_t at = target.find('@', start);
    size_t end = target.find_first_of("/?#", start);
    // An "@" counts only before the path, query or fragment; a later one belongs to those and
    // leaves the host alone.
    if (at != std::string::npos && (end == std::string::npos || at < end)) start = at + 1;
    std::string host = target.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A "]" marks a bracketed IPv6 host, whose colons are part of it, so it is left whole.
    if (size_t colon = host.rfind(':'); colon != std::string::npos && host.find(']') == std::string::npos)
        host.resize(colon);
    return WebLinks::Printable(host);
}

void GrownUpGate::NewQuestion() {
    int a = Factor(), b = Factor();
    right_ = a * b;
    // Two wrong answers from the neighbouring rows of the table, so the size
    // of a number gives nothing away.
    const int offsets[] = {a, -a, b, -b, 10, -10, 1, -1};
    choices_ = {right_};
    while (int(choices_.size()) < kAnswers) {
        // For 6 × 7 = 42 the candidates are 48, 36, 49, 35, 52, 32, 43 and 41.
        int candidate = right_ + offsets[Random::Range(0, 8)];
        // Drops repeats and values below 1, then draws again. The loop needs enough distinct
        // candidates to end: 3 × 3 leaves five, 12, 6, 19, 10 and 8.
        if (candidate > 0 && std::find(choices_.begin(), choices_.end(), candidate) == choices_.end())
            choices_.push_back(candidate);
    }
    // Shuffles, since the right answer was put in first and would otherwise sit on the first
    // button every time.
    for (int i = kAnswers - 1; i > 0; --i) std::swap(choices_[size_t(i)], choices_[size_t(Random::Range(0, i + 1))]);

    if (question) question->text = "What is " + std::to_string(a) + " \xC3\x97 " + std::to_string(b) + "?";
    for (size_t i = 0; i < answers.size() && i < choices_.size(); ++i) {
        if (Button* button = answers[i].get()) button->gameObject().name = "Answer" + std::to_string(choices_[i]);
        if (i < answerLabels.size() && answerLabels[i]) answerLabels[i]->text = std::to_string(choices_[i]);
    }
}

void GrownUpGate::Guard(const std::string& target, std::function<void()> go) {
    url = target;
    open = std::move(go);
    if (destination)
        destination->text = IsAddress(target) ? "Opens: " + Destination(target) : Destination(target);
}

void GrownUpGate::Answer(int value) {
    if (value == right_) {
        Finish(true);
        return;
    }
    ++wrong_;
    Debug::Log("Grown-up gate: wrong answer " + std::to_string(wrong_) + " of " + std::to_string(wrongAnswersAllowed));
    // With 3 allowed, the third miss closes the gate; the first two bring a new question.
    if (wrong_ >= wrongAnswersAllowed) {
        Finish(false);
        return;
    }
    if (feedback) feedback->text = "Not quite. Try this one:";
    // A fresh question after a miss keeps the answer from being found by trying the remaining
    // buttons.
    NewQuestion();
}

void GrownUpGate::Close() { Finish(false); }

void GrownUpGate::Finish(bool passed) {
    // Taken out and cleared at once, so a second Finish finds no action to run.
    auto go = std::move(open);
    open = nullptr;
    std::string what = IsAddress(url) ? WebLinks::Printable(url) : Destination(url);
    Debug::Log(std::string("Grown-up gate: ") + (passed ? "answered; opening " : "closed; not opening ") + what);
    Destroy(&gameObject());
    // Comes last and uses the local copy, so the action does not depend on the gate's own members
    // once destruction has been asked for.
    if (passed && go) go();
}

}  // namespace pz
