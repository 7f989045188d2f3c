#pragma once

namespace pz {
class Scene;

// "MainMenu", for now a stand-in: title, a play button that answers with a
// sound and a short note, and a second music object that gives way to the one
// already playing.
void BuildMainMenuScene();

// How long the play button's note stays up.
inline constexpr float kComingSoonSeconds = 2.5f;

}  // namespace pz
