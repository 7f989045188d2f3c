#pragma once
#include <string>
#include <unordered_map>

#include "platform/scene/AudioVoices.h"

namespace pz {

class Engine;

// Plays the scenes' AudioSources (followed by AudioVoices, as in the window)
// through the page's Web Audio; the game's synthesised clips are made here on
// first use and handed to the page.
class WebAudio : private AudioMixer {
public:
    explicit WebAudio(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
    void Sync(Engine& engine) { voices_.Sync(engine); }

private:
    int Play(const std::string& clip, bool loop, float level) override;
    void Stop(int sound) override;
    bool Playing(int sound) const override;
    void SetLevel(int sound, float level) override;
    void SetPaused(bool paused) override;
    bool Ready(const std::string& clip);

    std::string assetsDir_;
    AudioVoices voices_{*this};
    std::unordered_map<std::string, bool> clips_;  // made (true) or missing (false)
};

}  // namespace pz
