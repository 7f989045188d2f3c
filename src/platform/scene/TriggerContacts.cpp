/*
 * Finds which collider pairs overlap in this pass, compares them with the pairs kept from the last
 * one, and calls the matching trigger methods on both objects. Pairs are held as Refs because
 * those methods may destroy either collider midway. Every overlap is found before the first call,
 * so a handler that moves something affects only the next pass.
 */
#include "platform/scene/TriggerContacts.h"

#include <set>

#include "platform/core/GameObject.h"
#include "platform/scene/Physics2D.h"

namespace pz {

namespace {
// One key per pair of colliders, whichever comes first.
using PairKey = std::pair<const void*, const void*>;
PairKey KeyOf(const Collider2D* a, const Collider2D* b) {
    // Ordered by address, so (a, b) and (b, a) give one key even if the colliders arrive in
    // another order next pass.
    return a < b ? PairKey(a, b) : PairKey(b, a);
}

// Tells the components of a's object about b; stops if either goes away.
void Tell(Collider2D* a, Collider2D* b, TriggerPhase phase) {
    Ref<Collider2D> ra(a), rb(b);
    for (auto* comp : a->gameObject().GetComponents<Component>()) {
        // Tested before each component, since the previous one's handler may have destroyed a
        // collider.
        if (!ra || !rb) return;
        if (!comp->isActiveAndEnabled()) continue;
        switch (phase) {
            case TriggerPhase::Enter: comp->OnTriggerEnter2D(*b); break;
            case TriggerPhase::Stay: comp->OnTriggerStay2D(*b); break;
            case TriggerPhase::Exit: comp->OnTriggerExit2D(*b); break;
        }
    }
}

void TellBoth(const Ref<Collider2D>& ra, const Ref<Collider2D>& rb, TriggerPhase phase) {
    Tell(ra.get(), rb.get(), phase);
    if (ra && rb) Tell(rb.get(), ra.get(), phase);
}
}  // namespace

void TriggerContacts::Update(const std::vector<Collider2D*>& colliders) {
    std::vector<Collider2D*> all;
    // A collider switched off drops out here, so its living contacts get Exit below.
    for (auto* c : colliders)
        if (c->enabled()) all.push_back(c);
    std::set<PairKey> before, now;
    for (auto& [ra, rb] : contacts_)
        if (ra && rb) before.insert(KeyOf(ra.get(), rb.get()));
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> touching;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            Collider2D *a = all[i], *b = all[j];
            // Two solid colliders make no contact; one trigger is enough.
            if (!a->isTrigger && !b->isTrigger) continue;
            if (&a->gameObject() == &b->gameObject()) continue;
            if (!a->worldRect().Overlaps(b->worldRect())) continue;
            now.insert(KeyOf(a, b));
            touching.emplace_back(a, b);
        }
    // Contacts that ended (an object that went away ends its contacts too).
    for (auto& [ra, rb] : contacts_) {
        if (!ra || !rb || now.count(KeyOf(ra.get(), rb.get()))) continue;
        TellBoth(ra, rb, TriggerPhase::Exit);
    }
    for (auto& [ra, rb] : touching) {
        // An Exit handler or an earlier pair's handler may have removed one side by now.
        if (!ra || !rb) continue;
        TellBoth(ra, rb, before.count(KeyOf(ra.get(), rb.get())) ? TriggerPhase::Stay : TriggerPhase::Enter);
    }
    contacts_ = std::move(touching);
}

}  // namespace pz
