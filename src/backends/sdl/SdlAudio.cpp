/*
 * Opens the audio device, has a helper thread synthesise the built-in sounds, and turns sound
 * requests into mixer channels. A request gets an id from Play and an entry in sounds_;
 * StartChannel fetches its chunk through ChunkFor and ties id and channel together. Channels are
 * reused, so later calls check that tie through Owns before they touch one. Sync, called
 * repeatedly, starts loops whose music has become ready and drops entries that have ended, then
 * lets voices_ do its own pass. If the device does not open, open_ stays false and requests yield
 * no sound.
 */
#include "backends/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "backends/draw/SoundSynth.h"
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
        // Undone here because the destructor returns early while open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate_, &format, &channels_) == 1)
        rawLayout_ = format == AUDIO_S16SYS && (channels_ == 1 || channels_ == 2);
    int rate = rate_, channels = rawLayout_ ? channels_ : 1;
    std::vector<std::string> order = SynthesizedSoundNames();
    // The music loop takes longer than every other sound together.
    auto isMusic = [](const std::string& n) { return n.find("music") != std::string::npos; };
    std::stable_partition(order.begin(), order.end(), [&](const std::string& n) { return !isMusic(n); });
    // Entries of a std::map stay where they are as others are added, so the helper can hold plain
    // pointers to them.
    std::vector<Made*> jobs;
    for (const std::string& name : order) {
        Made& m = made_[name];
        m.ready = m.done.get_future().share();
        m.last = isMusic(name);
        jobs.push_back(&m);
    }
    std::vector<std::string> names = order;
    maker_ = std::thread([jobs, names, rate, channels] {
        for (size_t i = 0; i < jobs.size(); ++i) {
            Pcm pcm;
            if (SynthesizeSound(names[i], pcm, rate)) {
                std::vector<int16_t>& v = jobs[i]->samples;
                // Each mono sample is repeated once per channel: 1000 samples become 2000 values
                // on a stereo device.
                v.reserve(pcm.samples.size() * size_t(channels));
                for (int16_t x : pcm.samples)
                    for (int c = 0; c < channels; ++c) v.push_back(x);
            }
            // Set even when the recipe failed, or ChunkFor would wait forever; the empty samples
            // tell it of the failure.
            jobs[i]->done.set_value();
        }
    });
}

SdlAudio::~SdlAudio() {
    // The helper writes into made_, so it must end before the members go; this waits for the
    // recipes still to be made.
    if (maker_.joinable()) maker_.join();
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// True also for a short sound not made yet: ChunkFor then blocks until it is.
bool SdlAudio::ReadyToPlay(const std::string& name) {
    if (chunks_.count(name)) return true;
    auto own = made_.find(name);
    return own == made_.end() || !own->second.last ||
           own->second.ready.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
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
        // Only the first file found is tried: an unreadable .ogg leads to the recipe, not to the
        // .wav.
        break;
    }
    auto own = made_.find(name);
    // The samples belong to the helper until this wait returns; reading them earlier would be a
    // data race.
    if (!chunk && own != made_.end()) own->second.ready.wait();
    if (!chunk && own != made_.end() && !own->second.samples.empty()) {
        if (!brokenFile.empty()) Debug::LogWarning("sound '" + name + "': " + brokenFile + ": using the game's own");
        auto& samples = own->second.samples;
        if (rawLayout_) {
            // The chunk borrows this memory instead of copying it, so the samples must not change
            // or move while the chunk exists. The length is in bytes, two per sample.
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
    // A null is kept too, so a missing sound is neither searched for nor logged again.
    chunks_[name] = chunk;
    return chunk;
}

int SdlAudio::StartChannel(int id, Sound& s) {
    Mix_Chunk* chunk = ChunkFor(s.clip);
    if (!chunk) return -1;
    int ch = Mix_PlayChannel(-1, chunk, s.loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        if (ch >= 0) Mix_HaltChannel(ch);
        if (!warnedChannels_) Debug::LogWarning("every sound channel is busy: a sound was skipped");
        warnedChannels_ = true;
        return -1;
    }
    // A channel keeps the volume of its previous sound, so it is set at each start: level 0.5
    // gives 64 of 128.
    Mix_Volume(ch, int(std::lround(s.level * MIX_MAX_VOLUME)));
    // Mix_Pause(-1) reaches only channels already playing, so one started during a pause has to be
    // paused by itself.
    if (paused_) Mix_Pause(ch);
    soundOn_[size_t(ch)] = id;
    s.channel = ch;
    return ch;
}

bool SdlAudio::Owns(int id, const Sound& s) const {
    // A paused channel still counts as playing for the mixer, so a pause does not make a sound
    // look ended.
    return s.channel >= 0 && soundOn_[size_t(s.channel)] == id && Mix_Playing(s.channel);
}

int SdlAudio::Play(const std::string& clip, bool loop, float level) {
    int id = nextId_;
    // Ids wrap from 0x3fffffff to 0 and never turn negative, which leaves -1 free to mean failure.
    nextId_ = (nextId_ + 1) & 0x3fffffff;
    Sound s{clip, loop, level, -1};
    // The music at start: in once it is made, no frame held up meanwhile.
    bool waits = loop && !ReadyToPlay(clip);
    if (!waits && StartChannel(id, s) < 0) return -1;
    // Stored after StartChannel, so the copy carries the channel it set; a waiting loop is stored
    // with -1.
    sounds_[id] = s;
    return id;
}

bool SdlAudio::Playing(int id) const {
    auto it = sounds_.find(id);
    // A loop still waiting for its music counts as playing, so its owner does not take it for
    // ended.
    return it != sounds_.end() && (it->second.channel < 0 || Owns(id, it->second));
}

void SdlAudio::Stop(int id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return;
    if (Owns(id, it->second)) Mix_HaltChannel(it->second.channel);
    sounds_.erase(it);
}

void SdlAudio::SetLevel(int id, float level) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return;
    // Kept even without a channel: StartChannel applies it when a waiting loop begins.
    it->second.level = level;
    if (Owns(id, it->second)) Mix_Volume(it->second.channel, int(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlAudio::SetPaused(bool paused) {
    paused_ = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void SdlAudio::Sync(Engine& engine) {
    if (!open_) return;
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        Sound& s = it->second;
        if (s.channel < 0 && ReadyToPlay(s.clip) && StartChannel(it->first, s) < 0) {
            it = sounds_.erase(it);  // made, and still no channel: as if it never started
        } else if (s.channel >= 0 && !Owns(it->first, s)) {
            it = sounds_.erase(it);  // played out, or its channel went to another
        } else {
            ++it;
        }
    }
    voices_.Sync(engine);
}

int SdlAudio::ChannelOf(const AudioSource& source) const {
    auto it = sounds_.find(voices_.SoundOf(source));
    // Also -1 for a sound that is still waiting for a channel.
    return it == sounds_.end() ? -1 : it->second.channel;
}

bool SdlAudio::ChannelPlaying(int ch) const { return open_ && ch >= 0 && ch < kChannels && Mix_Playing(ch); }
// A volume of -1 asks the mixer for the current value without changing it.
int SdlAudio::ChannelVolume(int ch) const { return open_ && ch >= 0 && ch < kChannels ? Mix_Volume(ch, -1) : 0; }

}  // namespace pz
