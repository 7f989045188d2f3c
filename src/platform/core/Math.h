/*
 * Small value types for positions, colours and rectangles, with their arithmetic inline. They own
 * nothing and can be copied freely. Equality compares floats exactly, so values reached by
 * different calculations may differ. Rectangles store a centre and full size, so their tests work
 * with half sizes or doubled distances.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace pz {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    bool operator==(const Vector3&) const = default;
    // Index 0 is x, 1 is y, and any other index reads z without a range check.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    Vector2 xy() const { return {x, y}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

// Colour with components in 0..1, like the engine's colours.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // "#rrggbb" or "#rrggbbaa"; returns false and leaves out alone on bad input.
    static bool FromHex(const char* hex, Color& out);
};

// Axis-aligned rectangle given by its centre and full size.
struct Rect {
    Vector2 center, size;
    // Edges count as inside, so a point on the border shared by two rectangles is in both.
    bool Contains(Vector2 p) const {
        return std::fabs(p.x - center.x) <= size.x * 0.5f && std::fabs(p.y - center.y) <= size.y * 0.5f;
    }
    // Strict comparison: rectangles that only touch do not overlap. With widths of 10 and centres
    // at 0 and 10, the test is 20 < 20, which fails.
    bool Overlaps(const Rect& o) const {
        return std::fabs(center.x - o.center.x) * 2 < size.x + o.size.x &&
               std::fabs(center.y - o.center.y) * 2 < size.y + o.size.y;
    }
    // Written as a negation so that a NaN size counts as empty too.
    bool empty() const { return !(size.x > 0 && size.y > 0); }
    // The part both cover; empty (size 0) when they do not meet.
    Rect Intersection(const Rect& o) const {
        // Works on edges, then converts back: spans -5..5 and 0..10 share 0..5, giving centre 2.5
        // and size 5.
        float left = std::max(center.x - size.x * 0.5f, o.center.x - o.size.x * 0.5f);
        float right = std::min(center.x + size.x * 0.5f, o.center.x + o.size.x * 0.5f);
        float bottom = std::max(center.y - size.y * 0.5f, o.center.y - o.size.y * 0.5f);
        float top = std::min(center.y + size.y * 0.5f, o.center.y + o.size.y * 0.5f);
        // Touching edges land here as well, matching Overlaps. The centre is still filled in, so
        // test the result with empty().
        if (!(right > left && top > bottom)) return {{(left + right) * 0.5f, (bottom + top) * 0.5f}, {0, 0}};
        return {{(left + right) * 0.5f, (bottom + top) * 0.5f}, {right - left, top - bottom}};
    }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace pz
