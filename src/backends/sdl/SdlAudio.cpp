#include "backends/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"

namespace pz {

SdlAudio::SdlAudio(std::string assetsDir) : assetsDir_(std::move(assetsDir)), soundOn_(kChannels, -1) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("no sound: the audio device did not start: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("no sound: the mixer did not start: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate_, &format, &channels_) == 1)
        rawLayout_ = format == AUDIO_S16SYS && (channels_ == 1 || channels_ == 2);
    int rate = rate_, channels = rawLayout_ ? channels_ : 1;
    making_ = std::async(std::launch::async, [rate, channels] {
        std::map<std::string, std::vector<int16_t>> out;
        for (const std::string& name : SynthesizedSoundNames()) {
            Pcm pcm;
            if (!SynthesizeSound(name, pcm, rate)) continue;
            std::vector<int16_t>& v = out[name];
            v.reserve(pcm.samples.size() * size_t(channels));
            for (int16_t x : pcm.samples)
                for (int c = 0; c < channels; ++c) v.push_back(x);
        }
        return out;
    });
}

SdlAudio::~SdlAudio() {
    if (making_.valid()) making_.wait();
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(const std::string& name) {
    if (!open_ || name.empty()) return nullptr;
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string brokenFile;
    for (const char* ext : {".ogg", ".wav"}) {
        std::string path = Files::Join(assetsDir_, name + ext);
        if (!Files::Exists(path)) continue;
        // Closed here: the mixer forgets to free the stream of a file it can't read.
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            chunk = Mix_LoadWAV_RW(rw, 0);
            if (!chunk) brokenFile = path + " could not be read (" + Mix_GetError() + ")";
            SDL_RWclose(rw);
        } else {
            brokenFile = path + " could not be opened (" + SDL_GetError() + ")";
        }
        break;
    }
    if (!chunk && !madeReady_ && making_.valid()) {
        made_ = making_.get();
        madeReady_ = true;
    }
    auto own = made_.find(name);
    if (!chunk && own != made_.end()) {
        if (!brokenFile.empty()) Debug::LogWarning("sound '" + name + "': " + brokenFile + ": using the game's own");
        auto& samples = own->second;
        if (rawLayout_) {
            chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()), Uint32(samples.size() * 2));
        } else {
            // An unusual device: let the mixer convert a plain WAV.
            Pcm pcm;
            pcm.sampleRate = rate_;
            pcm.samples = samples;
            std::string wav = EncodeWav(pcm);
            if (SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), int(wav.size()))) chunk = Mix_LoadWAV_RW(rw, 1);
        }
        if (!chunk) Debug::LogWarning("sound '" + name + "' could not be made: " + Mix_GetError() + ": it stays silent");
    } else if (!chunk) {
        Debug::LogWarning("sound '" + name + (brokenFile.empty() ? "' is missing" : "': " + brokenFile) +
                          ": it stays silent");
    }
    chunks_[name] = chunk;
    return chunk;
}

int SdlAudio::Play(const std::string& clip, bool loop, float level) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        if (ch >= 0) Mix_HaltChannel(ch);
        if (!warnedChannels_) Debug::LogWarning("every sound channel is busy: a sound was skipped");
        warnedChannels_ = true;
        return -1;
    }
    nextSerial_ = (nextSerial_ + 1) % (1 << 20);
    int sound = nextSerial_ * kChannels + ch;
    soundOn_[size_t(ch)] = sound;
    Mix_Volume(ch, int(std::lround(level * MIX_MAX_VOLUME)));
    if (paused_) Mix_Pause(ch);
    return sound;
}

bool SdlAudio::Playing(int sound) const {
    if (sound < 0 || !open_) return false;
    int ch = ChannelOfSound(sound);
    return soundOn_[size_t(ch)] == sound && Mix_Playing(ch);
}

void SdlAudio::Stop(int sound) {
    if (Playing(sound)) Mix_HaltChannel(ChannelOfSound(sound));
}

void SdlAudio::SetLevel(int sound, float level) {
    if (Playing(sound)) Mix_Volume(ChannelOfSound(sound), int(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlAudio::SetPaused(bool paused) {
    paused_ = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void SdlAudio::Sync(Engine& engine) {
    if (open_) voices_.Sync(engine);
}

int SdlAudio::ChannelOf(const AudioSource& s) const {
    int sound = voices_.SoundOf(s);
    return sound < 0 ? -1 : ChannelOfSound(sound);
}

bool SdlAudio::ChannelPlaying(int ch) const { return open_ && ch >= 0 && ch < kChannels && Mix_Playing(ch); }
int SdlAudio::ChannelVolume(int ch) const { return open_ && ch >= 0 && ch < kChannels ? Mix_Volume(ch, -1) : 0; }

}  // namespace pz
