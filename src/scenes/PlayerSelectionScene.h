#pragma once

namespace pz {

// "MyPlayerSelection": four chefs to step through, their stats, coin
// purchases, unlock-all, and play into level selection.
void BuildPlayerSelectionScene();

// The chefs' coat textures, by character (and texture) index.
inline constexpr const char* kChefCoats[] = {"art/chef_body_tomato", "art/chef_body_basil", "art/chef_body_sky",
                                             "art/chef_body_cheese"};

}  // namespace pz
