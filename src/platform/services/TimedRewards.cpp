/*
 * Runs a repeating countdown and gives out the prizes in list order, one a claim. Awake takes the
 * single live slot and sets an absolute ready time; the time left is worked out from it on demand,
 * so nothing has to tick each frame.
 */
#include "platform/services/TimedRewards.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"

namespace pz {

Ref<TimedRewards> TimedRewards::instance_;

TimedRewards* TimedRewards::Instance() { return LiveInstance(instance_); }

void TimedRewards::Awake() {
    if (!RegisterUnlessLive(instance_, *this)) {
        Debug::LogWarning("TimedRewards on '" + gameObject().name + "': another one is live; this one removes itself");
        pz::Destroy(this);
        return;
    }
    readyAt_ = Time::unscaledTime() + countdownSeconds;
}

void TimedRewards::OnDestroy() {
    // A rejected duplicate is destroyed too and must not clear the live one's slot.
    if (instance_.get() == this) instance_ = nullptr;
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
    double left = readyAt_ - Time::unscaledTime();
    return left > 0 ? float(left) : 0.0f;
}

std::string TimedRewards::CountdownText() const {
    // 61.2 seconds round up to 62 and show as "01 : 02".
    int whole = int(std::ceil(secondsLeft()));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d : %02d", whole / 60, whole % 60);
    return buf;
}

bool TimedRewards::ClaimPrize() {
    if (!canClaim()) return false;
    int32_t index = next_;
    // canClaim() has ruled out an empty list, so the modulo is never by zero; three prizes go 0,
    // 1, 2, 0.
    next_ = int32_t((size_t(next_) + 1) % prizes.size());
    // Restarted before the handlers run, so they already see the next round's prize and countdown.
    readyAt_ = Time::unscaledTime() + countdownSeconds;
    // A handler may unsubscribe itself; walk a copy.
    auto handlers = handlers_;
    // A handler removed during this walk is still called once more, from the copy.
    for (auto& h : handlers) h.second(index);
    return true;
}

}  // namespace pz
