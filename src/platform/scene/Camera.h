#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pz {

// Orthographic camera. Screen points are logical canvas pixels with the origin
// at the bottom left (the front end maps window pixels to them).
class Camera : public Component {
public:
    float orthographicSize = 360;  // half the visible height, in scene units
    Color backgroundColor{0.5f, 0.8f, 0.95f, 1};
    static Camera* main();  // the active camera tagged "MainCamera", or none
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
};

class Screen {
public:
    static constexpr int width = 1280;
    static constexpr int height = 720;
    static constexpr Vector2 size{float(width), float(height)};  // the canvas, in canvas pixels
    static constexpr int NeverSleep = -1;
    static void SetSleepTimeout(int value);
    static int sleepTimeout();
};

}  // namespace pz
