/*
 * Holds the canvas size as floats and small tests and conversions for angles and mirroring.
 */
#pragma once
#include <SDL.h>

#include <cmath>

#include "platform/scene/Camera.h"

// Small facts the drawer's files share.
namespace pz {

inline constexpr float kDrawCanvasW = float(Screen::width), kDrawCanvasH = float(Screen::height);

// fmod keeps the sign and can stop just short of a turn: 359.995 counts as upright through the
// second test.
inline bool Upright(float angle) {
    float a = std::fmod(angle, 360.0f);
    return std::fabs(a) < 0.01f || std::fabs(std::fabs(a) - 360.0f) < 0.01f;
}

inline SDL_RendererFlip FlipOf(bool x, bool y) {
    return SDL_RendererFlip((x ? SDL_FLIP_HORIZONTAL : 0) | (y ? SDL_FLIP_VERTICAL : 0));
}

}  // namespace pz
