#pragma once

namespace pz {

// "Prepation": the dough is made in the bowl, rolled out and cut to the kind's shape.
void BuildPrepationScene();

}  // namespace pz
