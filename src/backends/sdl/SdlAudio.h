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
#include "platform/scene/AudioVoices.h"

namespace pz {

class Engine;

// Plays the scenes' AudioSources (followed by AudioVoices) on SDL_mixer's
// channels, each sound on a free one. Sounds come from
// assets/sounds/<name>.ogg or .wav when such a file exists, otherwise from the
// game's own recipes; a name with neither is logged once and stays silent.
class SdlAudio : private AudioMixer {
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
    bool paused() const { return voices_.paused(); }
    // The sound for a name (made or read on first use); null when there is none.
    Mix_Chunk* ChunkFor(const std::string& name);

    static constexpr int kChannels = 32;

private:
    int Play(const std::string& clip, bool loop, float level) override;
    void Stop(int sound) override;
    bool Playing(int sound) const override;
    void SetLevel(int sound, float level) override;
    void SetPaused(bool paused) override;
    // One sound the mixer was asked for: on its channel, or waiting for its
    // music to be made (channel -1).
    struct Sound {
        std::string clip;
        bool loop = false;
        float level = 0;
        int channel = -1;
    };
    int StartChannel(int id, Sound& s);  // the channel, or -1
    bool Owns(int id, const Sound& s) const;

    std::string assetsDir_;
    bool open_ = false;
    bool paused_ = false;
    bool warnedChannels_ = false;
    AudioVoices voices_{*this};
    std::unordered_map<int, Sound> sounds_;
    // Each channel remembers the last sound it was given, so a sound that
    // ended is not mistaken for the one that took its channel.
    std::vector<int> soundOn_;
    int nextId_ = 0;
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
};

}  // namespace pz
