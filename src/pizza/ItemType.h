#pragma once
#include <cstdint>

namespace pz {

// What kind of shelf item a grocery is; the shop counts each kind to its quota.
enum class ItemType : int32_t { Grocery = 0, Vegetable = 1 };

}  // namespace pz
