#pragma once
#include <cstdint>
#include <string>

namespace pz::Coins {

// Every change to a coin balance goes through these, so a stored balance near
// the top cannot wrap into a negative one and a purchase never takes more than
// is there. A negative balance (a damaged save) is kept as it is stored until
// the next earning, which starts from nothing.

// The balance after earning `amount` (nothing when it is not positive),
// held at the largest balance there is.
int32_t Added(int32_t balance, int64_t amount);
inline void Earn(int32_t& balance, int64_t amount) { balance = Added(balance, amount); }
// Takes `price` when the balance holds it; false (and nothing taken) otherwise,
// and for a price below zero.
bool Spend(int32_t& balance, int64_t price);
// The balance as a counter shows it: "000" for a negative one.
std::string Shown(int32_t balance);

}  // namespace pz::Coins
