/*
 * Picks a picture by kind index with the bounds checked first, so a bad index costs a warning
 * instead of a read outside the list.
 */
#include "pizza/KindSprite.h"

#include "platform/core/Log.h"

namespace pz {

Sprite KindSprite(const std::vector<Sprite>& perKind, int index, const std::string& who) {
    if (index >= 0 && size_t(index) < perKind.size()) return perKind[size_t(index)];
    Debug::LogWarning(who + ": pizza kind " + std::to_string(index) + " is not one of the " +
                      std::to_string(perKind.size()) + " drawn; showing the first kind");
    return perKind.empty() ? Sprite{} : perKind.front();
}

}  // namespace pz
