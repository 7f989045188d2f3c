#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <future>
#include <map>
#include <string>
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
    static int ChannelOfSound(int sound) { return sound % kChannels; }

    std::string assetsDir_;
    bool open_ = false;
    bool paused_ = false;
    bool warnedChannels_ = false;
    AudioVoices voices_{*this};
    // A sound's number tells its channel; a channel remembers the last number
    // it was given, so a sound that ended is not mistaken for its successor.
    std::vector<int> soundOn_;
    int nextSerial_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    // The game's own sounds are made on a helper thread while the first
    // frame is drawn, at the device's rate and layout so they play as they are.
    int rate_ = 44100, channels_ = 2;
    bool rawLayout_ = false;  // 16-bit samples in this machine's byte order
    std::future<std::map<std::string, std::vector<int16_t>>> making_;
    std::map<std::string, std::vector<int16_t>> made_;  // the chunks play from these
    bool madeReady_ = false;
};

}  // namespace pz
