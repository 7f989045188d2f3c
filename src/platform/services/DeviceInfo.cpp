/*
 * Reports facts about the machine. Processor and memory are asked of the system on each call,
 * while the graphics device, quality level and display mode come from the one record behind
 * Current(). SetGraphics fills that whole record, SetDisplay changes only its mode, and
 * ClearGraphics puts the headless defaults back.
 */
#include "platform/services/DeviceInfo.h"

#include <unistd.h>

#include <sstream>

#include "platform/data/Files.h"

#include "platform/core/ProcessState.h"
#include "platform/scene/Camera.h"
namespace pz {

namespace {

struct Graphics {
    std::string name = "none (headless)";
    int memoryMB = -1;
    int quality = DeviceInfo::kHeadless;
    DisplayMode mode{Screen::width, Screen::height, 60};  // the canvas at the fixed headless frame
};

// What the window told; a fresh test world is headless until its window says otherwise.
Graphics& Current() {
    static ProcessState::Value<Graphics> g;
    return *g;
}

std::string Trim(std::string s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r\n");
    // A blank string leaves a at npos, and substr would throw on that position.
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// "key : value" lines of a /proc file.
std::string ProcValue(const char* file, const std::string& key) {
    std::string text, error;
    if (!Files::ReadAllText(file, text, error, 1 << 20)) return "";
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t colon = line.find(':');
        // The first matching line wins, and only its first colon splits, so a value may contain
        // colons itself.
        if (colon != std::string::npos && Trim(line.substr(0, colon)) == key) return Trim(line.substr(colon + 1));
    }
    return "";
}

}  // namespace

std::string DeviceInfo::processorType() {
    std::string model = ProcValue("/proc/cpuinfo", "model name");
    if (model.empty()) model = ProcValue("/proc/cpuinfo", "Hardware");  // ARM boards
    if (!model.empty()) return model;
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "aarch64";
#else
    return "unknown processor";
#endif
}

int DeviceInfo::processorCount() {
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure; callers get at least 1.
    return n > 0 ? int(n) : 1;
}

int DeviceInfo::systemMemoryMB() {
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    // Widened before multiplying, since the byte count can exceed a 32-bit long: 2097152 pages of
    // 4096 bytes give 8192 MB.
    if (pages > 0 && size > 0) return int((long long)pages * size / (1024 * 1024));
    std::istringstream kb(ProcValue("/proc/meminfo", "MemTotal"));
    long long v = 0;
    // Extraction stops at the unit, so "16384000 kB" reads as 16384000 and returns 16000. An empty
    // value leaves 0.
    kb >> v;
    return int(v / 1024);
}

std::string DeviceInfo::graphicsDeviceName() { return Current().name; }
int DeviceInfo::graphicsMemoryMB() { return Current().memoryMB; }

const std::vector<std::string>& DeviceInfo::qualityLevelNames() {
    // The order must match the Quality values, which serve as indexes here.
    static const std::vector<std::string> names{"Headless", "Software drawing", "Graphics card"};
    return names;
}

int DeviceInfo::qualityLevel() { return Current().quality; }
DisplayMode DeviceInfo::currentResolution() { return Current().mode; }

void DeviceInfo::SetGraphics(const std::string& deviceName, int memoryMB, Quality quality, DisplayMode mode) {
    Graphics& g = Current();
    g.name = deviceName;
    g.memoryMB = memoryMB;
    g.quality = quality;
    g.mode = mode;
}

void DeviceInfo::ClearGraphics() { Current() = Graphics{}; }
void DeviceInfo::SetDisplay(DisplayMode mode) { Current().mode = mode; }

}  // namespace pz
