#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace pz {

class AudioSource;
class Engine;

// What a sound backend can do with one sound it plays. A sound is named by the
// number Play gave it; a number that has ended (or was never given) is simply
// not playing.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    virtual int Play(const std::string& clip, bool loop, float level) = 0;  // -1: nothing started
    virtual void Stop(int sound) = 0;
    virtual bool Playing(int sound) const = 0;
    virtual void SetLevel(int sound, float level) = 0;
    virtual void SetPaused(bool paused) = 0;
};

// Follows the scenes' AudioSources once a frame and has a mixer play them: a
// new Play (playSerial) starts its clip, looping when the source loops; Stop,
// disabling or destroying the source halts it; PlayOneShot (oneShotSerial)
// adds a sound beside it. The engine's pause and master volume, and the sound
// and music switches, are followed. The window and the page share this.
class AudioVoices {
public:
    explicit AudioVoices(AudioMixer& mixer) : mixer_(&mixer) {}
    AudioVoices(const AudioVoices&) = delete;
    AudioVoices& operator=(const AudioVoices&) = delete;

    void Sync(Engine& engine);
    // The mixer's number for what the source plays now; -1 when nothing.
    int SoundOf(const AudioSource& source) const;
    bool paused() const { return paused_; }

private:
    struct Voice {
        Ref<AudioSource> source;
        unsigned serial = 0, oneShotSerial = 0;
        int sound = -1;
        std::vector<int> shots;
        bool seen = false;
    };
    void Halt(Voice& v);

    AudioMixer* mixer_;
    bool paused_ = false;
    std::unordered_map<const AudioSource*, Voice> voices_;
};

}  // namespace pz
