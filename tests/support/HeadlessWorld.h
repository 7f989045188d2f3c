#pragma once
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ObjectPath.h"

namespace pz::test {

// A private data folder removed when the test ends.
struct TempDir {
    TempDir();
    ~TempDir();
    std::string path;
};

// A fresh headless engine with its own data folder, stepped at a fixed 1/60 s.
class HeadlessWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    HeadlessWorld();

    Engine engine;
    TempDir data;
    LogCapture log;

    void Step(int frames = 1);
    // Steps whole frames until `seconds` of real time have passed.
    void StepSeconds(double seconds);
    // Loads a registered scene now (applies at the end of one frame).
    void Load(const std::string& scene);
    // Builds an empty scene named `name` and makes it active, for unit tests.
    Scene& EmptyScene(const std::string& name = "Test");

    GameObject* Find(const std::string& path) const;   // fails the test when absent
    void Click(const std::string& path);                // press and release over its middle, one frame each
    void Press(Vector2 screen);
    void Move(Vector2 screen);
    void Release();
    void Drag(const std::string& from, const std::string& to);
};

}  // namespace pz::test
