/*
 * Records what a source should be playing as flags, serials and a start time, and keeps the global
 * pause, volume and channel switches on the current Engine. No sound is made here: AudioVoices
 * compares the serials with those it last saw and drives the mixer.
 */
#include "platform/scene/Audio.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace pz {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    serial_++;
    startedAt_ = Engine::Current().clocks().unscaledTime;
}

void AudioSource::Stop() { playing_ = false; }

void AudioSource::PlayOneShot(const AudioClip& c) {
    if (!isActiveAndEnabled() || !c) return;
    oneShot_ = c;
    oneShotSerial_++;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip || !isActiveAndEnabled()) return false;
    // playing_ stays set when a clip runs out, so the end is worked out from the clock: a 2 second
    // clip started at 10 stops counting as playing at 12.
    return loop || Engine::Current().clocks().unscaledTime - startedAt_ < clip.length;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { playing_ = false; }

bool AudioListener::pause() { return Engine::Current().audioPaused_; }
void AudioListener::SetPause(bool on) { Engine::Current().audioPaused_ = on; }
float AudioListener::volume() { return Engine::Current().audioVolume_; }
void AudioListener::SetVolume(float v) { Engine::Current().audioVolume_ = std::clamp(v, 0.0f, 1.0f); }
void AudioListener::SetChannels(bool sound, bool music) {
    Engine& e = Engine::Current();
    e.soundOn_ = sound;
    e.musicOn_ = music;
}
bool AudioListener::Audible(const AudioSource& source) {
    const Engine& e = Engine::Current();
    return !source.mute && (source.isMusic ? e.musicOn_ : e.soundOn_);
}

}  // namespace pz
