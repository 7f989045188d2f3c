#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/scene/UI.h"

namespace pz::sandbox {

// What the test networks' ads and the test store's sheet are built of: the
// game's own pictures and centred words, each placed by its middle.
Color FromHex(const char* hex);
Text* AddText(GameObject* parent, const char* name, const std::string& text, int fontSize, bool bold, Vector2 at,
              Vector2 size, const char* color = "#5b3a29");
Image* AddImage(GameObject* parent, const char* name, const Sprite& art, Vector2 size, Vector2 at);

}  // namespace pz::sandbox
