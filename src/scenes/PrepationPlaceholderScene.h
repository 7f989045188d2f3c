#pragma once

namespace pz {

// "Prepation" until the dough station is built: the kitchen counter with a
// note, and a button home to the pizza menu.
void BuildPrepationPlaceholderScene();

}  // namespace pz
