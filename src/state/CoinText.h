#pragma once
#include <string>

namespace pz {

// How every coin label shows a balance: "000" for 0 or less, else the number.
inline std::string CoinText(int coins) { return coins <= 0 ? "000" : std::to_string(coins); }

}  // namespace pz
