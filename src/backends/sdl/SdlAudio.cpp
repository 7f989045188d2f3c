#include "backends/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "backends/draw/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"

namespace pz {

namespace {
// An object whose destruction is pending goes at the end of this frame: it
// makes no sound meanwhile (a second music keeper never plays over the first).
bool Doomed(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parent())
        if (g->destroyPending()) return true;
    return false;
}
}  // namespace

SdlAudio::SdlAudio(std::string assetsDir) : assetsDir_(std::move(assetsDir)), owner_(kChannels, nullptr) {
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
    std::vector<std::string> order = SynthesizedSoundNames();
    // The music loop takes longer than every other sound together.
    auto isMusic = [](const std::string& n) { return n.find("music") != std::string::npos; };
    std::stable_partition(order.begin(), order.end(), [&](const std::string& n) { return !isMusic(n); });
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
                v.reserve(pcm.samples.size() * size_t(channels));
                for (int16_t x : pcm.samples)
                    for (int c = 0; c < channels; ++c) v.push_back(x);
            }
            jobs[i]->done.set_value();
        }
    });
}

SdlAudio::~SdlAudio() {
    if (maker_.joinable()) maker_.join();
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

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
        break;
    }
    auto own = made_.find(name);
    if (!chunk && own != made_.end()) own->second.ready.wait();
    if (!chunk && own != made_.end() && !own->second.samples.empty()) {
        if (!brokenFile.empty()) Debug::LogWarning("sound '" + name + "': " + brokenFile + ": using the game's own");
        auto& samples = own->second.samples;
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

bool SdlAudio::Owns(const Voice& v, int ch) const {
    return ch >= 0 && ch < kChannels && owner_[size_t(ch)] == &v && Mix_Playing(ch);
}

int SdlAudio::Start(Voice& v, const std::string& clip, bool loop, int volume) {
    if (loop && !ReadyToPlay(clip)) return kWaiting;  // the music at start: in once it is made, no frame held up
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
        if (!warnedChannels_) Debug::LogWarning("every sound channel is busy: a sound was skipped");
        warnedChannels_ = true;
        return -1;
    }
    Mix_Volume(ch, volume);
    if (paused_) Mix_Pause(ch);
    if (ch < kChannels) owner_[size_t(ch)] = &v;
    return ch;
}

void SdlAudio::Halt(Voice& v) {
    if (Owns(v, v.channel)) Mix_HaltChannel(v.channel);
    for (int ch : v.shots)
        if (Owns(v, ch)) Mix_HaltChannel(ch);
    for (auto& o : owner_)
        if (o == &v) o = nullptr;
    v.channel = -1;
    v.shots.clear();
}

void SdlAudio::Sync(Engine& engine) {
    if (!open_) return;
    if (engine.audioPaused() != paused_) {
        paused_ = engine.audioPaused();
        if (paused_) Mix_Pause(-1);
        else Mix_Resume(-1);
    }
    for (auto& [key, v] : voices_) v.seen = false;
    double now = engine.clocks().unscaledTime;
    for (AudioSource* s : engine.FindObjectsOfType<AudioSource>()) {
        if (!s->isActiveAndEnabled() || Doomed(s->gameObject())) continue;
        Voice& v = voices_[s];
        if (v.source.get() != s) {
            // A new source (perhaps where a destroyed one used to live).
            Halt(v);
            v = Voice{};
            v.source = s;
        }
        v.seen = true;
        bool audible = AudioListener::Audible(*s);
        float level = audible ? std::clamp(engine.audioVolume() * s->volume, 0.0f, 1.0f) : 0.0f;
        int volume = int(std::lround(level * MIX_MAX_VOLUME));

        if (s->playSerial() != v.serial) {
            v.serial = s->playSerial();
            if (s->isPlaying()) {
                if (Owns(v, v.channel)) Mix_HaltChannel(v.channel);
                // A switched-off sound is not started; music starts silent so switching it on brings it in.
                v.channel = audible || s->loop ? Start(v, s->clip.name, s->loop, volume) : -1;
            }
        } else if (v.channel == kWaiting) {
            if (!s->isPlaying()) v.channel = -1;
            else if (ReadyToPlay(s->clip.name)) v.channel = Start(v, s->clip.name, s->loop, volume);
        } else if (!s->isPlaying() && v.channel >= 0) {
            // Stopped early (a clip that ran its length plays out to its real end).
            bool early = s->loop || now - s->startedAt() < double(s->clip.length);
            if (early && Owns(v, v.channel)) Mix_HaltChannel(v.channel);
            if (early || !Owns(v, v.channel)) v.channel = -1;
        }
        if (s->oneShotSerial() != v.oneShotSerial) {
            v.oneShotSerial = s->oneShotSerial();
            int ch = audible ? Start(v, s->lastOneShot().name, false, volume) : -1;
            if (ch >= 0) v.shots.push_back(ch);
        }
        std::erase_if(v.shots, [&](int ch) { return !Owns(v, ch); });
        if (Owns(v, v.channel)) Mix_Volume(v.channel, volume);
        for (int ch : v.shots) Mix_Volume(ch, volume);
    }
    // Sources that were destroyed or switched off this frame fall silent.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.seen) {
            Halt(it->second);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

int SdlAudio::ChannelOf(const AudioSource& s) const {
    auto it = voices_.find(&s);
    if (it == voices_.end() || !Owns(it->second, it->second.channel)) return -1;
    return it->second.channel;
}

bool SdlAudio::ChannelPlaying(int ch) const { return open_ && ch >= 0 && ch < kChannels && Mix_Playing(ch); }
int SdlAudio::ChannelVolume(int ch) const { return open_ && ch >= 0 && ch < kChannels ? Mix_Volume(ch, -1) : 0; }

}  // namespace pz
