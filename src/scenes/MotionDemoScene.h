#pragma once

namespace pz {
class Engine;
class Scene;

// "MotionDemo": the motion effects side by side - three pizza slices popping
// in 0.3 s apart (the appear effect's defaults), a banner and a replay button
// shown after them, a drifting and a turning slice behind.
void RegisterMotionDemoScene(Engine& engine);
void BuildMotionDemoScene();

}  // namespace pz
