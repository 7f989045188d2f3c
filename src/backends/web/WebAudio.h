#pragma once
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace pz {

class AudioSource;
class Engine;

// Plays the scenes' AudioSources through the page's Web Audio, as the window's mixer does:
// once a frame a new Play starts its clip on a voice, a stop halts it, PlayOneShot adds a
// sound; the game's synthesised clips are made here on first use and handed to the page.
class WebAudio {
public:
    explicit WebAudio(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
    void Sync(Engine& engine);

private:
    struct Voice {
        Ref<AudioSource> source;
        unsigned serial = 0, oneShotSerial = 0;
        int voice = -1;
        std::vector<int> shots;
        bool seen = false;
    };
    bool Ready(const std::string& clip);
    int Start(const std::string& clip, bool loop, float volume);
    void Halt(Voice& v);

    std::string assetsDir_;
    bool paused_ = false;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::unordered_map<std::string, bool> clips_;  // made (true) or missing (false)
};

}  // namespace pz
