/*
 * Keeps the mask and the collider in opposite states: a press turns the mask on and the collider
 * off before the bite is reported, and enabling the object again makes the area fresh.
 */
#include "pizza/MaskManager.h"

#include "pizza/StationLink.h"

namespace pz {

void MaskManager::Start() {
    spriteMask = GetComponent<SpriteMask>();
    m_Collider = GetComponent<Collider2D>();
    if (SpriteMask* m = spriteMask.get()) m->SetEnabled(false);
}

void MaskManager::OnEnable() {
    // Both refs are empty until Start has run, so an earlier enable changes nothing.
    if (SpriteMask* m = spriteMask.get()) m->SetEnabled(false);
    if (Collider2D* c = m_Collider.get()) c->SetEnabled(true);
}

void MaskManager::OnMouseDown() {
    if (SpriteMask* m = spriteMask.get()) m->SetEnabled(true);
    if (Collider2D* c = m_Collider.get()) c->SetEnabled(false);
    StationLink::Call(StationKind::MeetLayers);
}

}  // namespace pz
