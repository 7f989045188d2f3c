/*
 * Finds the colliders under a point, then ranks them by what their objects draw. OwnRanks walks
 * the scenes once and notes each drawing object's topmost renderer; RankOf takes the best of those
 * over a collider's object and its children; DrawRank::Below decides between two ranks.
 */
#include "platform/scene/HitOrder.h"

#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/Rendering.h"

namespace pz {

namespace {

struct DrawRank {
    bool drawn = false;
    int order = 0;
    size_t seq = 0;
    // True when `o` is drawn over this one.
    bool Below(const DrawRank& o) const {
        // Being drawn outweighs everything, then sorting order, then walk order: order 5 at seq 2
        // lies over order 0 at seq 9.
        if (drawn != o.drawn) return o.drawn;
        if (order != o.order) return order < o.order;
        return seq < o.seq;
    }
};

// Every object's own topmost renderer, numbered as the drawer walks them.
std::map<const GameObject*, DrawRank> OwnRanks(const std::vector<Scene*>& scenes) {
    std::map<const GameObject*, DrawRank> ranks;
    // The count runs on across scenes, so at equal sorting order a later scene's renderer ranks
    // above an earlier one's.
    size_t seq = 0;
    for (Scene* scene : scenes)
        for (auto& root : scene->roots())
            root->Walk([&](GameObject& g) {
                for (auto& c : g.components()) {
                    if (!c->enabled() || c->destroyPending()) continue;
                    int order = 0;
                    if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get())) order = sr->sortingOrder;
                    else if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) order = mr->sortingOrder;
                    else continue;
                    DrawRank r{true, order, seq++};
                    // A new entry starts undrawn, so the object's first renderer replaces it
                    // whatever its order, even a negative one.
                    DrawRank& best = ranks[&g];
                    if (best.Below(r)) best = r;
                }
            }, false);
    return ranks;
}

DrawRank RankOf(GameObject& go, const std::map<const GameObject*, DrawRank>& own) {
    DrawRank best;
    go.Walk([&](GameObject& g) {
        if (auto it = own.find(&g); it != own.end() && best.Below(it->second)) best = it->second;
    }, false);
    return best;
}

}  // namespace

Collider2D* TopmostColliderAt(const std::vector<Scene*>& scenes, Vector2 worldPoint) {
    std::vector<Collider2D*> under;
    for (auto* c : ObjectsOfType<Collider2D>(scenes))
        if (c->enabled() && c->worldRect().Contains(worldPoint)) under.push_back(c);
    if (under.size() <= 1) return under.empty() ? nullptr : under.front();
    // Ranking walks whole scenes, so it is left until at least two colliders compete.
    auto own = OwnRanks(scenes);
    Collider2D* best = nullptr;
    DrawRank bestRank;
    for (size_t i = 0; i < under.size(); ++i) {
        DrawRank r = RankOf(under[i]->gameObject(), own);
        // Undrawn colliders keep their walk order among themselves.
        if (!r.drawn) r.seq = i;
        // Equal ranks go to the later collider, as when a parent and its child both take their
        // rank from the child's renderer.
        if (!best || !r.Below(bestRank)) {
            best = under[i];
            bestRank = r;
        }
    }
    return best;
}

}  // namespace pz
