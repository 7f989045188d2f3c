#pragma once
#include <string>

namespace pz {

struct FontFiles {
    std::string regular;
    std::string bold;  // empty: the regular face is emboldened
};

// Finds the fonts at run time; the game ships none. In order: the path the
// player gave (options, then the PIZZA_FONT variable), DejaVu Sans where
// Debian's fonts-dejavu-core puts it, then whatever fc-match says DejaVu Sans
// is. A given path that does not exist is logged and passed over.
FontFiles LocateFonts(const std::string& givenPath);

}  // namespace pz
