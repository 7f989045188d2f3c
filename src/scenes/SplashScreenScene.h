#pragma once

namespace pz {
class Scene;

// "SplashScreen": the logo and a bar that fills while the save file loads.
void BuildSplashScreenScene();

}  // namespace pz
