#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pz {

class Engine;
class GameObject;
class Scene;

// Paths name objects from the scene root by names joined with "/"; siblings
// of the same name are told apart by "#N" after the name (from 1, in child order).
GameObject* ResolvePath(const Scene& scene, const std::string& path);
// Looks in the active scene first, then in the other loaded scenes.
GameObject* ResolvePath(const Engine& engine, const std::string& path);
std::string PathOf(const GameObject& go);
// Every object of the scene, one path each, depth first.
std::vector<std::string> TreeOf(const Scene& scene);
// Where the object's middle is on the screen (logical pixels, origin bottom left).
Vector2 ScreenPointOf(const GameObject& go);

}  // namespace pz
