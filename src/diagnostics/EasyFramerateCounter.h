#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/scene/UI.h"

namespace pz {

// An on-screen diagnostic: the device (processor, memory, graphics), the
// quality level and display mode, and the frame rate coloured by how good it
// is. `keyCode` hides and shows it.
class EasyFramerateCounter : public Component {
public:
    bool PcSpecs = true;
    bool QualitySpecs = true;
    bool visible = true;
    std::string keyCode = "f3";  // an engine key name
    Ref<Text> FramerateCounterText;
    float deltaTime = 0;  // smoothed frame time, game seconds
    std::string pcSpecs;
    std::string qualitySettings;
    std::vector<std::string> qualityLevels;

    // Shown while the smoothed frame time is 0 (a paused clock long enough,
    // or the very first frame): the rate has no finite value, so the counter
    // shows its ceiling rather than an undefined number.
    static constexpr int kMaxShownFps = 9999;

    void Start() override { Initialisation(); }
    void Update() override;

    void Initialisation();
    void KeyToggle();
    void Build();
    std::string GetSettings() const;
    void Display(const std::string& _toDisplay, int _fps);
    // 1 / frame time, cut to its whole part, kept within 0..kMaxShownFps.
    static int FramesPerSecond(float frameTime);
};

}  // namespace pz
