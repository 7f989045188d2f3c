/*
 * Turns the mixer's calls into calls on the page, making a clip's samples the first time it is
 * played. The page must hold a clip before it is asked to play it, so Play goes through Ready. A
 * clip that can't be made gives the handle -1, which the other calls ignore.
 */
#include "backends/web/WebAudio.h"

#include "backends/draw/SoundSynth.h"
#include "backends/web/WebPage.h"
#include "platform/core/Log.h"

namespace pz {

namespace {
constexpr int kRate = 22050;
}  // namespace

bool WebAudio::Ready(const std::string& clip) {
    if (clip.empty()) return false;
    auto it = clips_.find(clip);
    if (it != clips_.end()) return it->second;
    Pcm pcm;
    bool made = SynthesizeSound(clip, pcm, kRate);
    if (made) pizza_audio_clip(clip.data(), clip.size(), pcm.samples.data(), pcm.samples.size(), pcm.sampleRate);
    else Debug::LogWarning("sound '" + clip + "' is missing: it stays silent");
    // Failures are remembered too, so a missing clip is synthesised and logged once, not at each
    // Play.
    clips_[clip] = made;
    return made;
}

int WebAudio::Play(const std::string& clip, bool loop, float level) {
    if (!Ready(clip)) return -1;
    return pizza_audio_play(clip.data(), clip.size(), loop, level);
}

void WebAudio::Stop(int sound) {
    if (sound >= 0) pizza_audio_stop(sound);
}

bool WebAudio::Playing(int sound) const { return sound >= 0 && pizza_audio_playing(sound); }

void WebAudio::SetLevel(int sound, float level) {
    if (sound >= 0) pizza_audio_volume(sound, level);
}

void WebAudio::SetPaused(bool paused) { pizza_audio_pause(paused); }

}  // namespace pz
