#pragma once
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Audio.h"
#include "platform/scene/UI.h"

// Pieces the game frame's scenes share: dialogs over a dimmed screen, the
// loading screen, the coin counter, round icon buttons and wide buttons.
namespace pz::frame_parts {

// A full-screen dim that catches the pointer, with a panel in the middle;
// returns the dim (hide it to hide the dialog). `panelOut` gets the panel.
GameObject* MakeDialog(const std::string& name, GameObject* canvas, Vector2 panelSize, const std::string& title,
                       GameObject** panelOut, const char* panelSprite = "art/panel_header");

struct LoadingScreen {
    GameObject* panel = nullptr;
    Image* bar = nullptr;
    Text* percent = nullptr;  // none when `withPercent` is false
};
// Hidden at start; covers everything and catches the pointer.
LoadingScreen MakeLoadingScreen(GameObject* canvas, bool withPercent = true);

// A cream pill with a coin; returns the balance label (its parent is the pill).
Text* MakeCoinCounter(GameObject* parent, Vector3 at, const std::string& name = "Coins");

// A 120x120 round button with an icon; an optional caption under it.
Button* MakeIconButton(const std::string& name, GameObject* parent, const std::string& icon, Vector3 at,
                       Ref<AudioSource> sound, std::function<void()> onClick, const std::string& caption = "",
                       float size = 120);
// A 320x110 wide button ("art/button_green" and its siblings) with a white label.
Button* MakeWideButton(const std::string& name, GameObject* parent, const std::string& sprite,
                       const std::string& text, Vector3 at, Ref<AudioSource> sound, std::function<void()> onClick,
                       Vector2 size = {320, 110});

// A 1280x720 background drawn in the scene (behind every canvas).
GameObject* MakeSceneBackground(const std::string& sprite);

// A chef figure drawn in the scene: a body whose "Chef_Body" material takes
// the texture, a head on top and, in a small canvas of its own, a name tag.
GameObject* MakeChef(const std::string& name, const std::string& bodyTexture, Vector3 at, float scale,
                     const std::string& nameTag = "");

}  // namespace pz::frame_parts
