#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/scene/Audio.h"

namespace pz {

class Engine;

// Plays the scenes' AudioSources through SDL_mixer. Once a frame it looks at
// every loaded source: a new Play (playSerial) starts its clip on a channel,
// looping when the source loops; Stop, disabling or destroying the source
// halts it; PlayOneShot (oneShotSerial) adds a sound on a free channel. The
// engine's pause and master volume are followed. Sounds come from
// assets/sounds/<name>.ogg or .wav when such a file exists, otherwise from the
// game's own recipes; a name with neither is logged once and stays silent.
class SdlAudio {
public:
    explicit SdlAudio(std::string assetsDir);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const { return open_; }
    void Sync(Engine& engine);

    // What is playing, for tests.
    int ChannelOf(const AudioSource& source) const;  // -1: none
    bool ChannelPlaying(int channel) const;
    int ChannelVolume(int channel) const;
    bool paused() const { return paused_; }
    // The sound for a name (made or read on first use); null when there is none.
    Mix_Chunk* ChunkFor(const std::string& name);

    static constexpr int kChannels = 32;

private:
    struct Voice {
        Ref<AudioSource> source;
        unsigned serial = 0, oneShotSerial = 0;
        int channel = -1;
        std::vector<int> shots;
        bool seen = false;
    };
    int Start(Voice& v, const std::string& clip, bool loop, int volume);
    void Halt(Voice& v);
    bool Owns(const Voice& v, int channel) const;

    std::string assetsDir_;
    bool open_ = false;
    bool paused_ = false;
    bool warnedChannels_ = false;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::vector<const Voice*> owner_;  // who started what is on each channel
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    // The game's own sounds are made on a helper thread, one after another from
    // the start, at the device's rate and layout so they play as they are; a
    // sound is ready when its own is made. The long music comes last: a loop
    // asked for before it is made starts once it is.
    struct Made {
        std::promise<void> done;
        std::shared_future<void> ready;
        std::vector<int16_t> samples;  // the chunk plays from these; empty: the recipe failed
        bool last = false;             // the music, made after every other sound
    };
    // False only for the music while it is still being made.
    bool ReadyToPlay(const std::string& name);
    int rate_ = 44100, channels_ = 2;
    bool rawLayout_ = false;  // 16-bit samples in this machine's byte order
    std::map<std::string, Made> made_;  // every recipe's, from the start; written by the helper until ready
    std::thread maker_;
    static constexpr int kWaiting = -2;  // a voice whose loop starts once its sound is made
};

}  // namespace pz
