#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pz {

// A picture by asset name ("art/flour_bag" for assets/art/flour_bag.svg).
// An empty name is no picture.
struct Sprite {
    std::string name;
    Sprite() = default;
    Sprite(std::string n) : name(std::move(n)) {}
    Sprite(const char* n) : name(n) {}
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Sprite&) const = default;
};

using Texture = Sprite;

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// A picture drawn in the scene (not UI). `enabled` is the drawing flag.
class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Vector2 size{100, 100};  // at scale 1, in canvas pixels
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    MaskInteraction maskInteraction = MaskInteraction::None;
};

// Cuts into sprites whose mask interaction asks for it, within the same
// sorting range (the bite marks on the served pizza).
class SpriteMask : public Component {
public:
    Sprite sprite;
    Vector2 size{100, 100};
};

struct Material {
    std::string name;
    std::map<std::string, Texture> textures;  // "_MainTex" and the like
};

// A model drawn as its "_MainTex" on a quad of `size`. Each renderer has its
// own copies of its materials.
class MeshRenderer : public Component {
public:
    std::vector<Material> materials;
    Vector2 size{100, 100};
    int sortingOrder = 0;
};

class SkinnedMeshRenderer : public MeshRenderer {};

}  // namespace pz
