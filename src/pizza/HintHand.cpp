/*
 * Turns idle time into a hint. Each frame Update counts game time without a press, asks NextCue
 * for a cue once kIdleSeconds have passed, and moves the hand through Place and HandPosition. A
 * press, a full-screen ad or the switched-off setting resets the count, so the wait starts over.
 * phase_ is the clock of the current motion.
 */
#include "pizza/HintHand.h"

#include <cmath>

#include "platform/ads/AdNetworks.h"
#include "platform/core/Time.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/scene/Input.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/UI.h"
#include "state/SettingsKeys.h"

namespace pz {

bool HintHand::Enabled() { return PlayerPrefs::GetInt(settings_keys::kHintHand, 1) != 0; }

void HintHand::Start() {
    if (hand) hand->SetActive(false);
}

const HintHand::Cue* HintHand::NextCue() const {
    for (auto it = cues.rbegin(); it != cues.rend(); ++it) {
        GameObject* item = it->item.get();
        if (!item || !item->activeInHierarchy()) continue;
        if (auto* b = item->GetComponent<Button>(); b && !b->interactable) continue;
        if (auto* c = item->GetComponent<Collider2D>(); c && !c->enabled()) continue;  // used up (a bite taken)
        if (it->target && !it->target->activeInHierarchy()) continue;
        // Points into cues, so it holds only until that vector changes; Update fetches it anew
        // each frame.
        return &*it;
    }
    return nullptr;
}

Vector3 HintHand::HandPosition(Vector3 fingertip) const {
    Vector3 at = fingertip - Vector3{0, fingertipRise, 0};
    // The hand is lifted until its lower edge rests on the rectangle's top: a hand 120 high over a
    // rectangle 100 high centred at 0 goes to y = 110.
    if (keepOut && Rect{{at.x, at.y}, handSize}.Overlaps(*keepOut))
        at.y = keepOut->center.y + (keepOut->size.y + handSize.y) * 0.5f;
    return at;
}

void HintHand::Place(Vector3 fingertip) { hand->SetPosition(HandPosition(fingertip)); }

void HintHand::Update() {
    if (!hand) return;
    // A full-screen ad hides what the hand would point at.
    if (!Enabled() || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0) || AdNetworks::FullScreenAdShowing()) {
        idle_ = 0;
        hand->SetActive(false);
        return;
    }
    idle_ += Time::deltaTime();
    const Cue* cue = idle_ >= kIdleSeconds ? NextCue() : nullptr;
    if (!cue) {
        hand->SetActive(false);
        // Forgetting the item makes the next hint begin its motion at phase 0, even for the same
        // item.
        shownItem_ = nullptr;
        return;
    }
    if (cue->item.get() != shownItem_) phase_ = 0;  // each new hint starts at the item
    shownItem_ = cue->item.get();
    hand->SetActive(true);
    phase_ += Time::deltaTime();
    Vector3 from = cue->item->position();
    if (cue->target) {
        // Slide to the target, rest there a moment, start again.
        float t = std::fmod(phase_, kSlideSeconds + 0.6f) / kSlideSeconds;
        // From 1.4 s of the 2 s cycle t is at least 1 and the hand rests. Before that the motion
        // eases in and out: t = 0.25 gives s of about 0.16.
        float s = t >= 1 ? 1 : t * t * (3 - 2 * t);
        Place(Vector3::Lerp(from, cue->target->position(), s));
    } else {
        // A tap: the finger bobs on the item.
        float bob = 0.5f - 0.5f * std::cos(phase_ * 6.2832f * 1.2f);
        // bob swings between 0 and 1, 1.2 times a second, so the fingertip rises at most 18 canvas
        // pixels above the item.
        Place(from + Vector3{0, 18 * bob * unitsPerPixel, 0});
    }
}

}  // namespace pz
