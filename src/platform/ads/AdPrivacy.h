#pragma once

namespace pz {

// How the networks may choose an ad for this player; every ad request carries
// it. The game is for children, so every request is child-directed, and ads
// are personalised only after the player has accepted the consent dialog.
struct AdPrivacy {
    bool childDirected = true;
    bool personalised = false;
    bool operator==(const AdPrivacy&) const = default;
};

}  // namespace pz
