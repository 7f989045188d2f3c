#include "backends/web/WebAudio.h"

#include <algorithm>

#include "backends/draw/SoundSynth.h"
#include "backends/web/WebPage.h"
#include "platform/scene/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace pz {

namespace {
constexpr int kRate = 22050;

// An object whose destruction is pending goes at the end of this frame: it
// makes no sound meanwhile (a second music keeper never plays over the first).
bool Doomed(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parent())
        if (g->destroyPending()) return true;
    return false;
}
}  // namespace

bool WebAudio::Ready(const std::string& clip) {
    if (clip.empty()) return false;
    auto it = clips_.find(clip);
    if (it != clips_.end()) return it->second;
    Pcm pcm;
    bool made = SynthesizeSound(clip, pcm, kRate);
    if (made) pizza_audio_clip(clip.data(), clip.size(), pcm.samples.data(), pcm.samples.size(), pcm.sampleRate);
    else Debug::LogWarning("sound '" + clip + "' is missing: it stays silent");
    clips_[clip] = made;
    return made;
}

int WebAudio::Start(const std::string& clip, bool loop, float volume) {
    if (!Ready(clip)) return -1;
    return pizza_audio_play(clip.data(), clip.size(), loop, volume);
}

void WebAudio::Halt(Voice& v) {
    if (v.voice >= 0) pizza_audio_stop(v.voice);
    for (int s : v.shots) pizza_audio_stop(s);
    v.voice = -1;
    v.shots.clear();
}

void WebAudio::Sync(Engine& engine) {
    if (engine.audioPaused() != paused_) {
        paused_ = engine.audioPaused();
        pizza_audio_pause(paused_);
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
                if (v.voice >= 0) pizza_audio_stop(v.voice);
                v.voice = Start(s->clip.name, s->loop, level);
            }
        } else if (!s->isPlaying() && v.voice >= 0) {
            // Stopped early (a clip that ran its length plays out to its real end).
            bool early = s->loop || now - s->startedAt() < double(s->clip.length);
            if (early) pizza_audio_stop(v.voice);
            if (early || !pizza_audio_playing(v.voice)) v.voice = -1;
        }
        if (s->oneShotSerial() != v.oneShotSerial) {
            v.oneShotSerial = s->oneShotSerial();
            int shot = Start(s->lastOneShot().name, false, level);
            if (shot >= 0) v.shots.push_back(shot);
        }
        std::erase_if(v.shots, [](int shot) { return !pizza_audio_playing(shot); });
        if (v.voice >= 0) pizza_audio_volume(v.voice, level);
        for (int shot : v.shots) pizza_audio_volume(shot, level);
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

}  // namespace pz
