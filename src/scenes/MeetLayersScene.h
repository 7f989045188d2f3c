#pragma once

namespace pz {

// "MeetLayers": toppings on, into the oven, served and eaten, and the coins.
void BuildMeetLayersScene();

}  // namespace pz
