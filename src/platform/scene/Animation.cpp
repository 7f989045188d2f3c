/*
 * Plays keyframe clips onto scene objects. AddClip() stores a clip with its keys sorted, which
 * SampleTrack() relies on; Play() picks a clip and rewinds, and LateUpdate() moves the time on.
 * Both end in Apply(), which samples the tracks and writes the values to their target objects. The
 * particle calls only keep state for others to read.
 */
#include "platform/scene/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/UI.h"

namespace pz {

AnimationTrack::Key SampleTrack(const AnimationTrack& track, float t) {
    const auto& k = track.keys;
    if (k.empty()) return {};
    // After these two tests t lies strictly between the first and last key, so the loop has a pair
    // to find.
    if (t <= k.front().time) return k.front();
    if (t >= k.back().time) return k.back();
    for (size_t i = 1; i < k.size(); ++i) {
        // Stops at the first key later than t; of several inner keys sharing a time, the last
        // listed therefore applies from that time on.
        if (t >= k[i].time) continue;
        const auto& a = k[i - 1];
        const auto& b = k[i];
        AnimationTrack::Key out = a;  // steps hold the last key reached
        bool continuous = track.property == AnimationTrack::Property::Position ||
                          track.property == AnimationTrack::Property::Rotation ||
                          track.property == AnimationTrack::Property::Scale;
        // With x = 0 at 1 s and x = 10 at 3 s, t = 1.5 gives the fraction 0.25 and x = 2.5.
        // Rotations blend as plain angles, so 350 to 10 turns back through 180.
        if (continuous && b.time > a.time) out.value = Vector3::Lerp(a.value, b.value, (t - a.time) / (b.time - a.time));
        out.time = t;
        return out;
    }
    return k.back();
}

void Animator::AddClip(AnimationClip clip) {
    // Sampling walks keys in time order; a builder may list them in any order.
    for (auto& track : clip.tracks)
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const AnimationTrack::Key& a, const AnimationTrack::Key& b) { return a.time < b.time; });
    std::string n = clip.name;
    // A clip of the same name is replaced; if that state is current, its time runs on in the new
    // clip.
    clips_[n] = std::move(clip);
}

void Animator::Play(const std::string& state) {
    if (!HasState(state)) {
        Debug::LogWarning("Animator on '" + gameObject().name + "' has no state named '" + state + "'");
        return;
    }
    current_ = state;
    time_ = 0;
    // Shows the first frame at once instead of waiting for the next LateUpdate().
    Apply();
}

bool Animator::looping() const {
    auto it = clips_.find(current_);
    return it != clips_.end() && it->second.loop;
}

float Animator::length() const {
    auto it = clips_.find(current_);
    return it == clips_.end() ? 0 : it->second.length;
}

void Animator::LateUpdate() {
    if (current_.empty()) return;
    // Left unwrapped, since isPlaying() compares it with the clip length; Apply() wraps or clamps
    // a copy.
    time_ += Time::deltaTime() * speed;
    Apply();
}

void Animator::Apply() {
    auto it = clips_.find(current_);
    if (it == clips_.end()) return;
    const AnimationClip& clip = it->second;
    float t = time_;
    // At 5 s a clip of length 2 samples 1 s when looping and 2 s when not. The length test keeps
    // fmod from a zero divisor, which would give NaN.
    if (clip.loop && clip.length > 0) t = std::fmod(t, clip.length);
    else if (t > clip.length) t = clip.length;
    for (const auto& track : clip.tracks) {
        GameObject* target = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
        // A path that finds no object skips its own track; the others still apply.
        if (!target) continue;
        auto key = SampleTrack(track, t);
        switch (track.property) {
            case AnimationTrack::Property::Position: target->localPosition = key.value; break;
            case AnimationTrack::Property::Rotation: target->localEulerAngles = key.value; break;
            case AnimationTrack::Property::Scale: target->localScale = key.value; break;
            case AnimationTrack::Property::Active: target->SetActive(key.value.x != 0); break;
            case AnimationTrack::Property::Sprite:
                // A scene sprite, or an interface picture when the object has no sprite renderer.
                if (auto* sr = target->GetComponent<SpriteRenderer>()) sr->sprite = key.sprite;
                else if (auto* img = target->GetComponent<Image>()) img->sprite = key.sprite;
                break;
        }
    }
}

// The serial rises even when already playing, so a reader of playSerial() can notice a restart.
void ParticleSystem::Play() { playing_ = true; serial_++; }
void ParticleSystem::Stop() { playing_ = false; }

}  // namespace pz
