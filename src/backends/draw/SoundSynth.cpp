#include "backends/draw/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace pz {

namespace {

// The sample rate of the sound being made (each thread makes its own).
thread_local int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

Buffer Silence(double seconds) { return Buffer(size_t(seconds * kRate + 0.5), 0.0f); }

// Rises over `attack` seconds, then dies away with time constant `decay`.
double Envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Repeatable noise, the same sound on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed) {}
    float Next() {
        s_ = s_ * 1664525u + 1013904223u;
        return float(int32_t(s_ >> 8) - (1 << 23)) / float(1 << 23);
    }

private:
    uint32_t s_;
};

// One-pole low-pass with a cutoff that may change every sample.
class LowPass {
public:
    float Run(float x, double cutoff) {
        double k = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
        y_ += float(k) * (x - y_);
        return y_;
    }

private:
    float y_ = 0;
};

// A sine made by rotation, far cheaper than calling sin() per sample.
class Sine {
public:
    explicit Sine(double freq) : k_(2 * std::cos(2 * kPi * freq / kRate)), prev_(-std::sin(2 * kPi * freq / kRate)) {}
    double Next() {
        double v = cur_;
        cur_ = k_ * cur_ - prev_;
        prev_ = v;
        return v;
    }

private:
    double k_, prev_, cur_ = 0;
};

// A soft plucked note: a sine with a touch of its octave, quick rise, long fall.
void AddPluck(Buffer& b, double start, double freq, double amp, double decay, bool wrap) {
    size_t n = b.size();
    size_t first = size_t(start * kRate);
    const size_t attack = size_t(0.008 * kRate);
    const double fall = std::exp(-1.0 / (decay * kRate));
    Sine base(freq), octave(2 * freq);
    double e = 0;
    for (size_t i = 0; e > 1e-4 || i <= attack; ++i) {
        e = i < attack ? double(i) / double(attack) : (i == attack ? 1.0 : e * fall);
        double v = base.Next() + 0.18 * octave.Next();
        size_t at = first + i;
        if (at >= n) {
            if (!wrap) break;
            at %= n;  // a loop's tail rings on into its start
        }
        b[at] += float(amp * e * v);
    }
}

// Scales the sound so its loudest sample is `peak` (well below full scale).
Pcm Finish(Buffer b, float peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    float k = m > 0 ? peak / m : 0;
    Pcm p;
    p.sampleRate = kRate;
    p.samples.resize(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        p.samples[i] = int16_t(std::lround(std::clamp(b[i] * k, -1.0f, 1.0f) * 32767.0f));
    return p;
}

// Short fades so no sound starts or stops with a click.
void FadeEdges(Buffer& b, double in, double out) {
    size_t ni = std::min(b.size(), size_t(in * kRate)), no = std::min(b.size(), size_t(out * kRate));
    for (size_t i = 0; i < ni; ++i) b[i] *= float(i) / float(ni);
    for (size_t i = 0; i < no; ++i) b[b.size() - 1 - i] *= float(i) / float(no);
}

// Folds the end of a longer buffer over its start, for a loop without a seam.
Buffer Loopable(const Buffer& b, size_t length) {
    Buffer out(b.begin(), b.begin() + long(length));
    size_t x = b.size() - length;
    for (size_t i = 0; i < x; ++i) {
        double t = double(i) / double(x);
        out[i] = float(out[i] * std::sin(t * kPi / 2) + b[length + i] * std::cos(t * kPi / 2));
    }
    return out;
}

Pcm Pop() {
    Buffer b = Silence(0.16);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double f = 320.0 * std::pow(760.0 / 320.0, std::min(1.0, t / 0.06));
        phase += 2 * kPi * f / kRate;
        b[i] = float(Envelope(t, 0.004, 0.035) * (std::sin(phase) + 0.15 * std::sin(2 * phase)));
    }
    FadeEdges(b, 0, 0.01);
    return Finish(b, 0.38f);
}

Pcm Click() {
    Buffer b = Silence(0.07);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        b[i] = float(Envelope(t, 0.002, 0.012) * (std::sin(2 * kPi * 1100 * t) + 0.3 * std::sin(2 * kPi * 1650 * t)));
    }
    FadeEdges(b, 0, 0.01);
    return Finish(b, 0.25f);
}

Pcm Whoosh() {
    Buffer b = Silence(0.45);
    Noise n(7);
    LowPass lp1, lp2;
    for (size_t i = 0; i < b.size(); ++i) {
        double u = double(i) / double(b.size());
        double bell = std::pow(std::sin(kPi * u), 2);
        double cutoff = 350 + 1900 * bell;
        b[i] = float(bell * lp2.Run(lp1.Run(n.Next(), cutoff), cutoff));
    }
    return Finish(b, 0.30f);
}

Pcm Pour() {
    Buffer b = Silence(1.3);
    Noise n(11), pick(5);
    LowPass lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double wobble = 0.75 + 0.25 * std::sin(2 * kPi * 6 * t);
        b[i] = float(0.5 * wobble * lp.Run(n.Next(), 900));
    }
    for (int k = 0; k < 14; ++k) {  // bubbles
        double at = 0.05 + std::fabs(pick.Next()) * 1.1;
        double f0 = 450 + 350 * std::fabs(pick.Next());
        size_t s = size_t(at * kRate);
        for (size_t i = 0; i < size_t(0.05 * kRate) && s + i < b.size(); ++i) {
            double t = double(i) / kRate;
            b[s + i] += float(0.35 * Envelope(t, 0.004, 0.012) * std::sin(2 * kPi * f0 * (1 + 6 * t) * t));
        }
    }
    FadeEdges(b, 0.1, 0.3);
    return Finish(b, 0.26f);
}

Pcm Sizzle() {
    const double len = 1.6, overlap = 0.2;
    Buffer b = Silence(len + overlap);
    Noise n(3), crackle(9);
    LowPass lp, body;
    float spark = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float x = n.Next();
        float hiss = x - lp.Run(x, 2500);  // the high part only
        if (std::fabs(crackle.Next()) > 0.9993f) spark = 1;
        spark *= 0.992f;
        b[i] = 0.35f * hiss + 0.6f * spark * body.Run(n.Next(), 3000);
    }
    return Finish(Loopable(b, size_t(len * kRate)), 0.18f);
}

Pcm Chomp() {
    Buffer b = Silence(0.3);
    Noise n(13);
    LowPass lp;
    for (double start : {0.0, 0.13}) {
        size_t s = size_t(start * kRate);
        for (size_t i = 0; s + i < b.size() && i < size_t(0.12 * kRate); ++i) {
            double t = double(i) / kRate;
            double e = Envelope(t, 0.003, 0.028);
            b[s + i] += float(e * (0.7 * lp.Run(n.Next(), 1200) + 0.6 * std::sin(2 * kPi * 140 * t)));
        }
    }
    FadeEdges(b, 0, 0.02);
    return Finish(b, 0.36f);
}

Pcm Coin() {
    Buffer b = Silence(0.6);
    auto bell = [&](double start, double f, double amp, double decay) {
        size_t s = size_t(start * kRate);
        for (size_t i = 0; s + i < b.size(); ++i) {
            double t = double(i) / kRate;
            double e = Envelope(t, 0.003, decay);
            b[s + i] += float(amp * e * (std::sin(2 * kPi * f * t) + 0.25 * std::sin(2 * kPi * 2 * f * t)));
        }
    };
    bell(0, Midi(83), 0.7, 0.06);     // B5
    bell(0.08, Midi(88), 1.0, 0.16);  // E6
    FadeEdges(b, 0, 0.05);
    return Finish(b, 0.28f);
}

Pcm Ding() {
    Buffer b = Silence(1.1);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double v = std::sin(2 * kPi * 880 * t) + 0.2 * std::sin(2 * kPi * 880 * 2.76 * t) * std::exp(-t / 0.1);
        b[i] = float(Envelope(t, 0.003, 0.32) * v);
    }
    FadeEdges(b, 0, 0.08);
    return Finish(b, 0.28f);
}

// The scanner's soft two-tone beep: a short high note, then a lower one.
Pcm Beep() {
    Buffer b = Silence(0.3);
    auto tone = [&](double start, double length, double f) {
        size_t s = size_t(start * kRate), n = size_t(length * kRate);
        Sine osc(f);
        for (size_t i = 0; i < n && s + i < b.size(); ++i) {
            double t = double(i) / kRate;
            double e = std::min(1.0, t / 0.004) * std::min(1.0, (length - t) / 0.02);
            b[s + i] += float(0.8 * e * osc.Next());
        }
    };
    tone(0, 0.09, 1568);     // G6
    tone(0.1, 0.12, 1319);   // E6
    return Finish(b, 0.2f);
}

// Eight bars at 128 beats a minute (15 s): C Am F G twice, a plucked melody
// over a soft bass and a quiet pad. The last bar leads back into the first.
Pcm MusicLoop() {
    const double beat = 60.0 / 128.0;
    const int bars = 8;
    Buffer b = Silence(bars * 4 * beat);
    const int chords[4][3] = {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}};  // C Am F G
    struct Note { double beat, length; int midi; };
    const Note melody[] = {
        {0, 1, 72}, {1, 1, 76}, {2, 1.5, 79}, {3.5, 0.5, 76},   // C
        {4, 1, 72}, {5, 1, 69}, {6, 2, 76},                     // Am
        {8, 1, 74}, {9, 1, 72}, {10, 1, 69}, {11, 1, 72},       // F
        {12, 1.5, 74}, {13.5, 0.5, 71}, {14, 2, 67},            // G
        {16, 1, 76}, {17, 1, 79}, {18, 1, 81}, {19, 1, 79},     // C
        {20, 1, 76}, {21, 1, 72}, {22, 2, 69},                  // Am
        {24, 1, 69}, {25, 1, 72}, {26, 1, 74}, {27, 1, 77},     // F
        {28, 2, 74}, {30, 1, 71}, {31, 1, 67},                  // G
    };
    for (const Note& n : melody) AddPluck(b, n.beat * beat, Midi(n.midi), 0.11, 0.18 + 0.1 * n.length, true);
    for (int bar = 0; bar < bars; ++bar) {
        const int* ch = chords[bar % 4];
        double t0 = bar * 4 * beat;
        AddPluck(b, t0, Midi(ch[0]), 0.16, 0.35, true);                 // root on one
        AddPluck(b, t0 + 2 * beat, Midi(ch[0] + 7), 0.12, 0.3, true);   // fifth on three
        // A pad that swells in and out over the bar.
        size_t s = size_t(t0 * kRate), len = size_t(4 * beat * kRate);
        Sine n0(Midi(ch[0] + 12)), n1(Midi(ch[1] + 12)), n2(Midi(ch[2] + 12));
        Sine swell(1.0 / (8 * beat));  // half a wave over the bar
        for (size_t i = 0; i < len && s + i < b.size(); ++i) {
            double v = n0.Next() + n1.Next() + n2.Next();
            b[s + i] += float(0.018 * swell.Next() * v);
        }
    }
    return Finish(b, 0.22f);
}

const std::map<std::string, std::function<Pcm()>>& Recipes() {
    static const std::map<std::string, std::function<Pcm()>> r = {
        {"sounds/pop", Pop},       {"sounds/click", Click}, {"sounds/whoosh", Whoosh},
        {"sounds/pour", Pour},     {"sounds/sizzle", Sizzle}, {"sounds/chomp", Chomp},
        {"sounds/coin", Coin},     {"sounds/ding", Ding},   {"sounds/music_loop", MusicLoop},
        {"sounds/beep", Beep},
    };
    return r;
}

void Put16(std::string& s, uint16_t v) { s += char(v & 0xff); s += char(v >> 8); }
void Put32(std::string& s, uint32_t v) { Put16(s, uint16_t(v & 0xffff)); Put16(s, uint16_t(v >> 16)); }

}  // namespace

const std::vector<std::string>& SynthesizedSoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& [k, v] : Recipes()) n.push_back(k);
        return n;
    }();
    return names;
}

bool SynthesizeSound(const std::string& name, Pcm& out, int sampleRate) {
    auto it = Recipes().find(name);
    if (it == Recipes().end() || sampleRate < 8000 || sampleRate > 192000) return false;
    kRate = sampleRate;
    out = it->second();
    return true;
}

std::string EncodeWav(const Pcm& pcm) {
    uint32_t data = uint32_t(pcm.samples.size() * 2);
    std::string s;
    s.reserve(44 + data);
    s += "RIFF";
    Put32(s, 36 + data);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);  // PCM
    Put16(s, 1);  // mono
    Put32(s, uint32_t(pcm.sampleRate));
    Put32(s, uint32_t(pcm.sampleRate * 2));
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, data);
    for (int16_t v : pcm.samples) Put16(s, uint16_t(v));
    return s;
}

}  // namespace pz
