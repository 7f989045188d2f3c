/*
 * Builds the counter's text from device facts, gathered at the start and again when the counter is
 * shown, and from a frame rate worked out anew each frame. Update handles the key first, so a
 * counter just hidden is not built again in that frame, and one just shown has fresh facts before
 * Build uses them.
 */
#include "diagnostics/EasyFramerateCounter.h"

#include "platform/core/Time.h"
#include "platform/scene/Input.h"
#include "platform/services/DeviceInfo.h"

namespace pz {

void EasyFramerateCounter::Update() {
    KeyToggle();
    if (visible) Build();
}

void EasyFramerateCounter::Initialisation() {
    int vram = DeviceInfo::graphicsMemoryMB();
    pcSpecs = "CPU: " + DeviceInfo::processorType() + " " + std::to_string(DeviceInfo::processorCount()) + " cores \n";
    pcSpecs += "RAM: " + std::to_string(DeviceInfo::systemMemoryMB()) + " MB\n";
    // What the device does not say is left out rather than shown as unknown or 0.
    pcSpecs += "GPU: " + DeviceInfo::graphicsDeviceName() + (vram >= 0 ? " VRAM: " + std::to_string(vram) + " MB" : "");

    qualityLevels = DeviceInfo::qualityLevelNames();
    // A negative level turns into a huge size_t, so the one bound check below covers it too and
    // shows "?".
    size_t level = size_t(DeviceInfo::qualityLevel());
    qualitySettings = "Quality Settings: " + (level < qualityLevels.size() ? qualityLevels[level] : "?") + "\n";
    DisplayMode mode = DeviceInfo::currentResolution();
    qualitySettings += "Display: " + std::to_string(mode.width) + " x " + std::to_string(mode.height) +
                       (mode.refreshRate > 0 ? " @ " + std::to_string(mode.refreshRate) + " Hz" : "");
}

void EasyFramerateCounter::KeyToggle() {
    if (!Input::GetKeyUp(keyCode)) return;
    if (visible) {
        visible = false;
        // Build no longer runs while hidden, so the last text has to be cleared here or it would
        // stay on screen.
        if (FramerateCounterText) FramerateCounterText->text.clear();
    } else {
        visible = true;
        Initialisation();
    }
}

int EasyFramerateCounter::FramesPerSecond(float frameTime) {
    // The smoothed time decays towards 0 but may stick at a tiny denormal,
    // whose reciprocal is infinite: both show the ceiling.
    if (!(frameTime > 0)) return kMaxShownFps;
    float fps = 1.0f / frameTime;
    return fps < float(kMaxShownFps) ? int(fps) : kMaxShownFps;
}

void EasyFramerateCounter::Build() {
    // Moves a tenth of the way to the new frame time. From 0 with steady 0.02 s frames it goes
    // 0.002, then 0.0038, so the first rates shown are far too high (about 500, then 263).
    deltaTime += (Time::deltaTime() - deltaTime) * 0.1f;
    Display(GetSettings(), FramesPerSecond(deltaTime));
}

std::string EasyFramerateCounter::GetSettings() const {
    std::string s = PcSpecs ? pcSpecs : "";
    if (QualitySpecs) s += "\n\n" + qualitySettings + "\n\n";
    return s;
}

void EasyFramerateCounter::Display(const std::string& _toDisplay, int _fps) {
    // Green from 45 up, yellow from 25 to 44, red below 25.
    const char* tag = _fps >= 45 ? "<color=#37e801>" : _fps >= 25 ? "<color=#e8da01>" : "<color=#e80101>";
    if (FramerateCounterText)
        FramerateCounterText->text = _toDisplay + "FPS: " + tag + std::to_string(_fps) + "</color>";
}

}  // namespace pz
