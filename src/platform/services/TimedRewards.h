#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pz {

// One prize of the timed rewards: so many of a unit ("Stars", 50).
struct TimedPrize {
    std::string unitName;
    int32_t amount = 0;
};

// The platform's timed-rewards service: a gift that becomes claimable after a
// countdown in real time (pauses do not hold it back). Claiming gives the next
// prize of the list, in turn, tells every subscriber its index and starts the
// countdown again. One live instance at a time; a second one removes itself.
class TimedRewards : public Component {
public:
    using ClaimHandler = std::function<void(int32_t prizeIndex)>;

    std::vector<TimedPrize> prizes;
    float countdownSeconds = 60;  // 0 or less: always claimable

    // The live instance, or none.
    static TimedRewards* Instance();

    // Claim notification; the token unsubscribes.
    int Subscribe(ClaimHandler handler);
    void Unsubscribe(int token);
    size_t subscriberCount() const { return handlers_.size(); }

    // The prize at `index`, or none outside the list.
    const TimedPrize* GetPrize(int32_t index) const;
    int32_t nextPrize() const { return next_; }
    float secondsLeft() const;
    bool canClaim() const { return !prizes.empty() && secondsLeft() <= 0; }
    // "00 : 42" while counting, as whole seconds rounded up.
    std::string CountdownText() const;
    // Claims the next prize when the countdown is over; false (nothing
    // happens) before that or with no prizes.
    bool ClaimPrize();

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::pair<int, ClaimHandler>> handlers_;
    int nextToken_ = 1;
    int32_t next_ = 0;
    double readyAt_ = 0;  // real-time clock
    static Ref<TimedRewards> instance_;
};

}  // namespace pz
