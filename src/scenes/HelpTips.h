#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Audio.h"

namespace pz::frame_parts {

// One tip of the help list: a picture and a short line beside it.
struct Tip {
    std::string name;
    std::string picture;
    std::string words;
};

// The frame's how-to-play tips, for a child: one idea each.
const std::vector<Tip>& HelpTips();

// A scrolled list of tip cards in a viewport of `viewSize` at `at` (relative
// to `parent`): the viewport clips the cards and a drag or the wheel moves
// them; the list is back at its top each time it is shown again. A tap on a
// card pops its picture. Returns the viewport ("Tips"); its content is
// "Tips/Content" and the cards are named after the tips.
GameObject* MakeTipList(GameObject* parent, const std::vector<Tip>& tips, Vector2 viewSize, Vector3 at,
                        Ref<AudioSource> sound);

}  // namespace pz::frame_parts
