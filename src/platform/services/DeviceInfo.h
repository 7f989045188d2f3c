#pragma once
#include <string>
#include <vector>

namespace pz {

// The window's size in screen pixels and its screen's refresh rate (0: not known).
struct DisplayMode {
    int width = 0, height = 0, refreshRate = 0;
};

// What the device says about itself. Processor and memory are read from the
// system; the graphics device, quality level and display mode are told by
// the window backend when it starts (headless: no device, the fixed canvas).
class DeviceInfo {
public:
    static std::string processorType();
    static int processorCount();
    static int systemMemoryMB();
    static std::string graphicsDeviceName();
    static int graphicsMemoryMB();  // -1 when the device does not say
    // Our own quality levels: how pictures reach the screen.
    static const std::vector<std::string>& qualityLevelNames();
    static int qualityLevel();
    static DisplayMode currentResolution();

    // The window backend.
    enum Quality { kHeadless = 0, kSoftware = 1, kAccelerated = 2 };
    static void SetGraphics(const std::string& deviceName, int memoryMB, Quality quality, DisplayMode mode);
    static void ClearGraphics();  // back to headless
    // The window's own size changed (its refresh rate with it, on another screen).
    static void SetDisplay(DisplayMode mode);
};

}  // namespace pz
