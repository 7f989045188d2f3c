#include "platform/services/TimedRewards.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/data/PlayerPrefs.h"

namespace pz {

Ref<TimedRewards> TimedRewards::instance_;

namespace {
// A kept countdown's end on this run's real-time clock, by key, and its next prize.
struct Kept {
    double readyAt;
    int32_t next;
};
std::map<std::string, Kept>& KeptThisRun() {
    static std::map<std::string, Kept> kept;
    static const bool joined = (ProcessState::Join([] { kept.clear(); }), true);
    (void)joined;
    return kept;
}
std::string LeftKey(const std::string& key) { return key + ".SecondsLeft"; }
std::string NextKey(const std::string& key) { return key + ".Next"; }
}  // namespace

double TimedRewards::Now() const { return Time::unscaledTime(); }

void TimedRewards::Store() const {
    if (persistKey.empty() || !Engine::HasCurrent()) return;
    KeptThisRun()[persistKey] = {readyAt_, next_};
    // What is left, not a time of day: the same play stores the same file.
    PlayerPrefs::SetInt(LeftKey(persistKey), int(std::ceil(secondsLeft())));
    PlayerPrefs::SetInt(NextKey(persistKey), next_);
    PlayerPrefs::Save();
}

TimedRewards* TimedRewards::Instance() { return LiveInstance(instance_); }

void TimedRewards::Awake() {
    if (!RegisterUnlessLive(instance_, *this)) {
        Debug::LogWarning("TimedRewards on '" + gameObject().name + "': another one is live; this one removes itself");
        pz::Destroy(this);
        return;
    }
    instance_ = this;
    if (!persistKey.empty()) {
        // Back in the menu during this run: where it was.
        if (auto kept = KeptThisRun().find(persistKey); kept != KeptThisRun().end()) {
            readyAt_ = kept->second.readyAt;
            next_ = kept->second.next >= 0 && size_t(kept->second.next) < prizes.size() ? kept->second.next : 0;
            return;
        }
        // A new run: what was left when the last one stored it.
        if (PlayerPrefs::HasKey(LeftKey(persistKey))) {
            double left = std::clamp(double(PlayerPrefs::GetInt(LeftKey(persistKey), 0)), 0.0,
                                     double(std::max(0.0f, countdownSeconds)));
            readyAt_ = Now() + left;
            int next = PlayerPrefs::GetInt(NextKey(persistKey), 0);
            next_ = next >= 0 && size_t(next) < prizes.size() ? next : 0;
            KeptThisRun()[persistKey] = {readyAt_, next_};
            return;
        }
    }
    readyAt_ = Now() + countdownSeconds;
    Store();
}

void TimedRewards::OnDestroy() {
    if (instance_.get() == this) {
        Store();  // leaving the scene or the game: what is left is kept
        instance_ = nullptr;
    }
}

int TimedRewards::Subscribe(ClaimHandler handler) {
    int token = nextToken_++;
    handlers_.emplace_back(token, std::move(handler));
    return token;
}

void TimedRewards::Unsubscribe(int token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

const TimedPrize* TimedRewards::GetPrize(int32_t index) const {
    if (index < 0 || size_t(index) >= prizes.size()) return nullptr;
    return &prizes[size_t(index)];
}

float TimedRewards::secondsLeft() const {
    double left = readyAt_ - Now();
    if (left > countdownSeconds) left = countdownSeconds;
    return left > 0 ? float(left) : 0.0f;
}

std::string TimedRewards::CountdownText() const {
    int whole = int(std::ceil(secondsLeft()));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d : %02d", whole / 60, whole % 60);
    return buf;
}

bool TimedRewards::ClaimPrize() {
    if (!canClaim()) return false;
    int32_t index = next_;
    next_ = int32_t((size_t(next_) + 1) % prizes.size());
    readyAt_ = Now() + countdownSeconds;
    Store();
    // A handler may unsubscribe itself; walk a copy.
    auto handlers = handlers_;
    for (auto& h : handlers) h.second(index);
    return true;
}

}  // namespace pz
