/*
 * Turns path strings into scene objects and objects back into paths, and finds the screen point at
 * which an object sits. Resolving splits a path at its slashes and picks one sibling per part;
 * writing a path labels an object and each of its parents. Both directions must count same-named
 * siblings alike, skipping those pending destruction, or a written path would resolve to another
 * object.
 */
#include "platform/scene/ObjectPath.h"

#include <charconv>
#include <memory>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/UI.h"

namespace pz {

namespace {

// "Name#3" -> ("Name", 3); a plain name is #1. A number too large for an int
// names no sibling (0).
std::pair<std::string, int> SplitIndex(const std::string& part) {
    // Only the last "#" counts, so "a#b#2" is the second "a#b"; with nothing after it, as in
    // "Box#", it belongs to the name.
    auto hash = part.rfind('#');
    if (hash == std::string::npos || hash + 1 >= part.size()) return {part, 1};
    // Checked before parsing because from_chars would take "-1" and would stop quietly after the 3
    // in "3x"; such parts stay plain names.
    for (size_t i = hash + 1; i < part.size(); ++i)
        if (part[i] < '0' || part[i] > '9') return {part, 1};
    int index = 0;
    const char* end = part.data() + part.size();
    if (std::from_chars(part.data() + hash + 1, end, index).ec != std::errc()) index = 0;
    return {part.substr(0, hash), index};
}

GameObject* Pick(const std::vector<std::unique_ptr<GameObject>>& list, const std::string& part) {
    auto [name, index] = SplitIndex(part);
    int seen = 0;
    for (auto& g : list) {
        if (g->destroyPending() || g->name != name) continue;
        // Counts from 1, so index 0 never matches and the search ends in null.
        if (++seen == index) return g.get();
    }
    return nullptr;
}

std::string Label(const GameObject& go) {
    const auto& list = go.parent() ? go.parent()->children() : go.scene()->roots();
    int seen = 0, mine = 0, total = 0;
    for (auto& g : list) {
        if (g->name != go.name || g->destroyPending()) continue;
        ++seen;
        ++total;
        if (g.get() == &go) mine = seen;
    }
    // With two living "Box" siblings the second is "Box#2"; a lone one stays "Box", which resolves
    // as #1.
    return total > 1 ? go.name + "#" + std::to_string(mine) : go.name;
}

void Collect(const GameObject& go, const std::string& prefix, std::vector<std::string>& out) {
    std::string p = prefix.empty() ? Label(go) : prefix + "/" + Label(go);
    out.push_back(p);
    for (auto& ch : go.children())
        if (!ch->destroyPending()) Collect(*ch, p, out);
}

}  // namespace

GameObject* ResolvePath(const Scene& scene, const std::string& path) {
    size_t start = 0;
    GameObject* at = nullptr;
    // "<=" lets an empty last part through: "A/" looks for a child of A with an empty name rather
    // than returning A.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        at = at ? Pick(at->children(), part) : Pick(scene.roots(), part);
        if (!at || slash == std::string::npos) return at;
        start = slash + 1;
    }
    return at;
}

GameObject* ResolvePath(const Engine& engine, const std::string& path) {
    // The active scene wins when the same path exists in several scenes.
    if (Scene* a = engine.activeScene())
        if (auto* g = ResolvePath(*a, path)) return g;
    for (Scene* s : engine.loadedScenes())
        if (s != engine.activeScene())
            if (auto* g = ResolvePath(*s, path)) return g;
    return nullptr;
}

std::string PathOf(const GameObject& go) {
    std::string p = Label(go);
    for (const GameObject* g = go.parent(); g; g = g->parent()) p = Label(*g) + "/" + p;
    return p;
}

std::vector<std::string> TreeOf(const Scene& scene) {
    std::vector<std::string> out;
    for (auto& r : scene.roots())
        if (!r->destroyPending()) Collect(*r, "", out);
    return out;
}

// The cases run from most to least specific: a graphic's rectangle, a bare object under a canvas,
// a box collider's centre with its offset, then the plain position. Canvas coordinates start
// mid-screen, so half the screen size is added: on a screen 800 wide, canvas x -100 becomes 300.
Vector2 ScreenPointOf(const GameObject& go) {
    Vector3 p = go.position();
    if (auto* g = go.GetComponent<Graphic>()) {
        Rect r = g->canvasRect();
        return {r.center.x + Screen::width * 0.5f, r.center.y + Screen::height * 0.5f};
    }
    if (go.GetComponentInParent<Canvas>()) return {p.x + Screen::width * 0.5f, p.y + Screen::height * 0.5f};
    if (auto* c = go.GetComponent<BoxCollider2D>()) {
        Rect r = c->worldRect();
        p = {r.center.x, r.center.y, 0};
    }
    if (Camera* cam = Camera::main()) {
        Vector3 s = cam->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    return {p.x + Screen::width * 0.5f, p.y + Screen::height * 0.5f};
}

}  // namespace pz
