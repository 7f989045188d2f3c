/*
 * Earning stops at the largest int32_t and spending never takes a balance below zero.
 */
#include "state/Coins.h"

#include "state/CoinText.h"

#include <algorithm>
#include <limits>

namespace pz::Coins {

int32_t Added(int32_t balance, int64_t amount) {
    if (amount <= 0) return balance;
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    int64_t from = std::max<int64_t>(balance, 0);
    // Compares with the room left so the sum cannot overflow: 2147483640 plus 10 gives 2147483647.
    return int32_t(amount >= kMost - from ? kMost : from + amount);
}

bool Spend(int32_t& balance, int64_t price) {
    if (price < 0 || balance < price) return false;
    balance = int32_t(balance - price);
    return true;
}

// The one coin rule of every counter.
std::string Shown(int32_t balance) { return CoinText(balance); }

}  // namespace pz::Coins
