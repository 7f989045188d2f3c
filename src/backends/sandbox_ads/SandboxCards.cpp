/*
 * Each Add helper makes a child object under the given parent, places it by its middle at z 0 and
 * puts one UI component on it. They return the component, so callers reach the object through
 * gameObject() to hang a label or a Button on it.
 */
#include "backends/sandbox_ads/SandboxCards.h"

namespace pz::sandbox {

Color FromHex(const char* hex) {
    Color c;
    Color::FromHex(hex, c);
    return c;
}

Text* AddText(GameObject* parent, const char* name, const std::string& text, int fontSize, bool bold, Vector2 at,
              Vector2 size, const char* color) {
    auto* go = GameObject::Create(name, parent);
    go->localPosition = {at.x, at.y, 0};
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = FromHex(color);
    t->size = size;
    t->alignment = Text::Align::Center;
    return t;
}

Image* AddImage(GameObject* parent, const char* name, const Sprite& art, Vector2 size, Vector2 at) {
    auto* go = GameObject::Create(name, parent);
    go->localPosition = {at.x, at.y, 0};
    auto* img = go->AddComponent<Image>();
    img->sprite = art;
    img->size = size;
    return img;
}

}  // namespace pz::sandbox
