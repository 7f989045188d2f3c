#pragma once
#include <string>
#include <vector>

#include "platform/scene/Rendering.h"

namespace pz {

// The picture of pizza kind `index` from a per-kind list. A kind outside the
// list is logged on behalf of `who` and drawn as the first kind, so a damaged
// run state never crashes a station; an empty list gives no picture.
Sprite KindSprite(const std::vector<Sprite>& perKind, int index, const std::string& who);

}  // namespace pz
