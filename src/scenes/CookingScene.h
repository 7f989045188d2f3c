#pragma once

namespace pz {

// "Cooking": the sauce is made on the stove and spread over the cut dough.
void BuildCookingScene();

}  // namespace pz
