#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pz {

// Mono 16-bit sound made by the game itself: every sound a scene names has a
// recipe here, so the game ships no sound files.
struct Pcm {
    int sampleRate = 22050;
    std::vector<int16_t> samples;
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

// The names with a recipe ("sounds/pop", "sounds/music_loop", …).
const std::vector<std::string>& SynthesizedSoundNames();
// Makes the named sound at `sampleRate` samples a second (made at the
// device's own rate, it needs no resampling); false for a name without a recipe.
bool SynthesizeSound(const std::string& name, Pcm& out, int sampleRate = 22050);
// A RIFF/WAVE file of the sound, for the mixer's loader.
std::string EncodeWav(const Pcm& pcm);

}  // namespace pz
