#pragma once
#include <string>

#include "platform/core/Component.h"

namespace pz {

// A sound by asset name ("sounds/pop"); the front end makes and plays it.
struct AudioClip {
    std::string name;
    float length = 1;  // seconds, for the headless clock
    AudioClip() = default;
    AudioClip(std::string n, float len = 1) : name(std::move(n)), length(len) {}
    explicit operator bool() const { return !name.empty(); }
};

class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float volume = 1;
    bool isMusic = false;  // follows the music setting rather than the sound setting

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& c);
    bool isPlaying() const;
    // Counts Play calls so a front end can notice a restart.
    unsigned playSerial() const { return serial_; }
    const AudioClip& lastOneShot() const { return oneShot_; }
    unsigned oneShotSerial() const { return oneShotSerial_; }
    double startedAt() const { return startedAt_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    unsigned serial_ = 0;
    AudioClip oneShot_;
    unsigned oneShotSerial_ = 0;
    double startedAt_ = 0;
};

// Global audio controls.
class AudioListener {
public:
    static bool pause();
    static void SetPause(bool on);
    static float volume();
    static void SetVolume(float v);
    // The sound and music switches: a source on a switched-off channel is
    // heard at no volume and starts no new sound.
    static void SetChannels(bool sound, bool music);
    static bool Audible(const AudioSource& source);
};

}  // namespace pz
