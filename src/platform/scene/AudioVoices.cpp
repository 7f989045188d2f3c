#include "platform/scene/AudioVoices.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Audio.h"

namespace pz {

namespace {
// An object whose destruction is pending goes at the end of this frame: it
// makes no sound meanwhile (a second music keeper never plays over the first).
bool Doomed(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parent())
        if (g->destroyPending()) return true;
    return false;
}
}  // namespace

void AudioVoices::Halt(Voice& v) {
    mixer_->Stop(v.sound);
    for (int s : v.shots) mixer_->Stop(s);
    v.sound = -1;
    v.shots.clear();
}

void AudioVoices::Sync(Engine& engine) {
    if (engine.audioPaused() != paused_) {
        paused_ = engine.audioPaused();
        mixer_->SetPaused(paused_);
    }
    for (auto& [key, v] : voices_) v.seen = false;
    double now = engine.clocks().unscaledTime;
    for (AudioSource* s : engine.FindObjectsOfType<AudioSource>()) {
        if (!s->isActiveAndEnabled() || Doomed(s->gameObject())) continue;
        Voice& v = voices_[s];
        if (v.source.get() != s) {
            // A new source (perhaps where a destroyed one used to live).
            Halt(v);
            v = Voice{};
            v.source = s;
        }
        v.seen = true;
        bool audible = AudioListener::Audible(*s);
        float level = audible ? std::clamp(engine.audioVolume() * s->volume, 0.0f, 1.0f) : 0.0f;

        if (s->playSerial() != v.serial) {
            v.serial = s->playSerial();
            if (s->isPlaying()) {
                mixer_->Stop(v.sound);
                // A switched-off sound is not started; music starts silent so switching it on brings it in.
                v.sound = audible || s->loop ? mixer_->Play(s->clip.name, s->loop, level) : -1;
            }
        } else if (!s->isPlaying() && v.sound >= 0) {
            // Stopped early (a clip that ran its length plays out to its real end).
            bool early = s->loop || now - s->startedAt() < double(s->clip.length);
            if (early) mixer_->Stop(v.sound);
            if (early || !mixer_->Playing(v.sound)) v.sound = -1;
        }
        if (s->oneShotSerial() != v.oneShotSerial) {
            v.oneShotSerial = s->oneShotSerial();
            int shot = audible ? mixer_->Play(s->lastOneShot().name, false, level) : -1;
            if (shot >= 0) v.shots.push_back(shot);
        }
        std::erase_if(v.shots, [&](int shot) { return !mixer_->Playing(shot); });
        if (mixer_->Playing(v.sound)) mixer_->SetLevel(v.sound, level);
        for (int shot : v.shots) mixer_->SetLevel(shot, level);
    }
    // Sources that were destroyed or switched off this frame fall silent.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.seen) {
            Halt(it->second);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

int AudioVoices::SoundOf(const AudioSource& source) const {
    auto it = voices_.find(&source);
    if (it == voices_.end() || !mixer_->Playing(it->second.sound)) return -1;
    return it->second.sound;
}

}  // namespace pz
