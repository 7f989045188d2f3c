/*
 * Small stateless functions that turn layout and colour values into what a drawer uses: cropped or
 * fitted pixel rectangles, colour bytes, and a button's tint and scale.
 */
#include "backends/draw/DrawMath.h"

#include <cmath>

namespace pz {

FilledPart FillFromLeft(int pictureWidth, int pictureHeight, PixelRect destination, float fill) {
    FilledPart out;
    fill = Clamp01(fill);
    if (!(fill > 0) || pictureWidth <= 0 || pictureHeight <= 0) return out;
    out.visible = true;
    // Both widths shrink by the same factor: at fill 0.25 a 200 pixel wide picture gives its left
    // 50 pixels to the left 20 of an 80 wide rectangle.
    out.source = {0, 0, float(pictureWidth) * fill, float(pictureHeight)};
    out.destination = {destination.x, destination.y, destination.w * fill, destination.h};
    return out;
}

PixelRect FitInside(PixelRect box, float aspect) {
    if (!(aspect > 0) || box.w <= 0 || box.h <= 0) return box;
    float w = box.w, h = box.w / aspect;
    // Full width was too tall, so height decides: aspect 1 in a 100×50 box gives 50×50, set 25 in
    // from the left.
    if (h > box.h) { h = box.h; w = box.h * aspect; }
    return {box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
}

Rgba8 ToRgba8(Color c) {
    auto byte = [](float v) {
        if (!(v > 0)) return uint8_t(0);  // NaN too
        if (v >= 1) return uint8_t(255);
        return uint8_t(std::lround(v * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

ButtonLook LookOfButton(bool pressed, bool interactable) {
    // Tested first, so a disabled button looks disabled even while pressed.
    if (!interactable) return {{0.72f, 0.72f, 0.72f, 0.55f}, 1};
    if (pressed) return {{0.82f, 0.82f, 0.82f, 1}, 0.95f};
    return {};
}

}  // namespace pz
