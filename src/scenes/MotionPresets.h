#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace pz {
class GameObject;
class MRS_Manager;
class UIAnimationsManager;
}  // namespace pz

// Ready-made motions for scene builders, in the game's style: what a child can
// touch next breathes; what appears pops in with a small overshoot; nothing
// moves so far or so long that a child loses a button. Each adds its
// component to the object and returns it (null, with a warning, for no object),
// so a builder may adjust a field before the scene starts.
namespace pz::motion {

// A gentle breathing: the object shrinks to (1 - depth) of the scale it has
// now and grows back, over and over, starting again on every enabling. Depth
// is kept within 0..0.15. Put it on a button that is not itself popped in by
// AddPopIn (the pop-in's scaling would take over), e.g. one of its `after` items.
MRS_Manager* AddPulse(GameObject* go, float depth = 0.08f, float secondsEachWay = 0.7f);

// A slow drift from where the object stands by `drift` (relative to its
// parent) and back, resting a random 0.5..1.5 s at each end; every enabling
// starts again from the first spot. For clouds and background pictures; set
// the object's position before calling it.
MRS_Manager* AddFloat(GameObject* go, Vector3 drift = {40, 0, 0}, float secondsEachWay = 4);

// Pops `items` (children of `parent`, drawn at scale 1) in one after another
// with a small overshoot, every time `parent` is enabled; `after` (buttons
// that should not grow) are shown together once the last item has started.
// `parent` must not be one of the items. The defaults keep the wait short:
// with four items the `after` buttons are shown 0.4 s after the enabling.
UIAnimationsManager* AddPopIn(GameObject* parent, const std::vector<GameObject*>& items,
                              const std::vector<GameObject*>& after = {}, float spacing = 0.1f,
                              float growSeconds = 0.4f);

// A steady turn about the screen axis, one full turn every `secondsPerTurn`.
MRS_Manager* AddSpin(GameObject* go, float secondsPerTurn = 8, bool clockwise = true);

}  // namespace pz::motion
