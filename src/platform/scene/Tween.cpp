/*
 * Turns a settings table into a motion on an object and steps that motion frame by frame. Begin
 * reads the table through Reader, removes a running motion of the same kind, adds the component
 * and fixes its start and target. After that LateUpdate hands the frame's time to Advance, which
 * works through runs and pauses and has ApplyAt write the transform. Remove sets stopped_, which
 * HandlesOn and LateUpdate check, so a removed motion is out of play before its component is
 * destroyed.
 */
#include "platform/scene/Tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/NamedValues.h"
#include "platform/core/Time.h"

namespace pz {

namespace {

// A run shorter than a frame could repeat thousands of times in one advance;
// past this many the rest of the frame's time is dropped.
constexpr int kMaxRunsPerAdvance = 10000;
// Summed frame lengths fall a hair short of round numbers; a run that is this
// close to its end ends in that frame, as a routine wait of the same length does.
constexpr float kEndSlack = 1e-5f;

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char holding a non-ASCII byte can
    // be, hence the cast.
    for (char& c : out) c = char(std::tolower((unsigned char)c));
    return out;
}

const char* Verb(Tween::Kind kind) {
    switch (kind) {
        case Tween::Kind::Move: return "move";
        case Tween::Kind::Rotate: return "rotate";
        case Tween::Kind::Scale: return "scale";
    }
    return "move";
}

// The same orientation, in -180..180.
float WrapAngle(float a) {
    // fmod of an infinity is NaN, which would spread into the start and target angles.
    if (!std::isfinite(a)) return 0;
    a = std::fmod(a, 360.0f);
    // The result lies above -180 and goes up to 180 itself: 270 becomes -90, and -180 becomes 180.
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

struct Settings {
    std::optional<float> axis[3];
    float time = 1;
    EaseType ease = EaseType::linear;
    Tween::Loop loop = Tween::Loop::none;
    bool local = false;
    bool realTime = false;
    std::optional<float> turnDegrees;  // "rotation"
};

class Reader {
public:
    // The table is held by reference, so a Reader must not outlive it; Begin uses one as a
    // temporary within a single statement.
    Reader(const TweenArgs& args, const GameObject& go) : args_(args), who_(go.name) {}

    Settings Read() {
        Settings s;
        static const char* kAxes[3] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i)
            if (auto n = Number(kAxes[i])) s.axis[i] = *n;
        if (auto t = Number("time")) {
            // This only warns; the negative value stays in Settings until Begin turns it into 0.
            if (*t < 0) Warn("a negative time (" + std::to_string(*t) + ") counts as 0");
            s.time = *t;
        }
        if (const TweenValue* v = args_.Find("easetype")) {
            if (const EaseType* e = v->ease()) s.ease = *e;
            else if (const std::string* name = v->text()) {
                if (!EaseFromName(*name, s.ease)) Warn("unknown ease '" + *name + "', using linear");
            } else {
                Warn("\"easetype\" is not an ease name, using linear");
            }
        }
        if (const TweenValue* v = args_.Find("looptype")) {
            const std::string* name = v->text();
            if (!name) Warn("\"loopType\" is not a loop name, not looping");
            else if (!Tween::LoopFromName(*name, s.loop)) Warn("unknown loop '" + *name + "', not looping");
        }
        if (auto b = Flag("islocal")) s.local = *b;
        if (auto b = Flag("ignoretimescale")) s.realTime = *b;
        if (auto n = Number("rotation")) s.turnDegrees = *n;
        // Keys are lowered here because Find ignores case too. A new setting must also be added to
        // kKnown, or it would take effect and still be reported as ignored.
        for (const auto& [key, value] : args_.entries()) {
            static const char* kKnown[] = {"x", "y", "z", "time", "easetype", "looptype", "islocal", "ignoretimescale",
                                           "rotation"};
            bool known = false;
            for (const char* k : kKnown) known = known || Lower(key) == k;
            if (!known) Warn("unknown setting '" + key + "' ignored");
        }
        return s;
    }

private:
    void Warn(const std::string& what) const { Debug::LogWarning("Tween on '" + who_ + "': " + what); }

    // A missing key and an unusable value both give nullopt, so the default in Settings stands,
    // but only the second warns. TweenValue has already made ints and doubles into floats; a
    // switch is a different alternative and is refused.
    std::optional<float> Number(const char* key) const {
        const TweenValue* v = args_.Find(key);
        if (!v) return std::nullopt;
        const float* n = v->number();
        if (!n || !std::isfinite(*n)) {
            Warn(std::string("\"") + key + "\" is not a number, ignored");
            return std::nullopt;
        }
        return *n;
    }

    std::optional<bool> Flag(const char* key) const {
        const TweenValue* v = args_.Find(key);
        if (!v) return std::nullopt;
        if (const bool* b = v->flag()) return *b;
        Warn(std::string("\"") + key + "\" is not a switch, ignored");
        return std::nullopt;
    }

    const TweenArgs& args_;
    std::string who_;
};

Vector3 ReadTransform(const GameObject& go, Tween::Kind kind, bool local) {
    switch (kind) {
        case Tween::Kind::Move: return local ? go.localPosition : go.position();
        case Tween::Kind::Rotate: return local ? go.localEulerAngles : go.eulerAngles();
        case Tween::Kind::Scale: return go.localScale;
    }
    return {};
}

void WriteTransform(GameObject& go, Tween::Kind kind, bool local, Vector3 v) {
    switch (kind) {
        case Tween::Kind::Move:
            if (local) go.localPosition = v;
            else go.SetPosition(v);
            break;
        case Tween::Kind::Rotate:
            if (local) go.localEulerAngles = v;
            else go.SetEulerAngles(v);
            break;
        case Tween::Kind::Scale: go.localScale = v; break;
    }
}

}  // namespace

// The search runs to the end rather than stopping at the first match, which is how the later of
// two equal keys wins. The pointer leads into entries_, so a later Add may invalidate it.
const TweenValue* TweenArgs::Find(std::string_view key) const {
    std::string want = Lower(key);
    const TweenValue* found = nullptr;
    for (const auto& [k, v] : entries_)
        if (Lower(k) == want) found = &v;
    return found;
}

namespace {
constexpr Named<Tween::Loop> kLoopNames[] = {
    {Tween::Loop::none, "none"},
    {Tween::Loop::loop, "loop"},
    {Tween::Loop::pingPong, "pingPong"},
};
}  // namespace

const char* Tween::LoopName(Loop loop) { return NameIn(kLoopNames, loop, "none"); }

bool Tween::LoopFromName(std::string_view name, Loop& out) {
    return ValueIn(kLoopNames, name, out, LetterCase::ignored);
}

Tween* Tween::MoveTo(GameObject* go, const TweenArgs& args) { return Begin(go, Kind::Move, args); }
Tween* Tween::RotateTo(GameObject* go, const TweenArgs& args) { return Begin(go, Kind::Rotate, args); }
Tween* Tween::ScaleTo(GameObject* go, const TweenArgs& args) { return Begin(go, Kind::Scale, args); }

Tween* Tween::Begin(GameObject* go, Kind kind, const TweenArgs& args) {
    if (!go) {
        Debug::LogWarning(std::string("Tween: no object to ") + Verb(kind));
        return nullptr;
    }
    Settings s = Reader(args, *go).Read();

    // One motion of a kind per object: two would fight over the same values.
    for (Tween* old : HandlesOn(*go))
        if (old->kind_ == kind) Remove(old);

    // Added after the loop above, which could otherwise find the new component and remove it as
    // well.
    Tween* t = go->AddComponent<Tween>();
    t->kind_ = kind;
    t->type_ = Verb(kind);
    t->time_ = s.time > 0 ? s.time : 0;
    t->ease_ = s.ease;
    t->loop_ = s.loop;
    // For a scale the switch is dropped, so isLocal() returns false, while reading and writing use
    // localScale either way.
    t->local_ = kind != Kind::Scale && s.local;
    t->realTime_ = s.realTime;
    t->startFrame_ = Time::frameCount();

    // Needs local_ already set, so that start and target are in the same space ApplyAt will write.
    Vector3 from = ReadTransform(*go, kind, t->local_);
    Vector3 to = from;
    int given = 0;
    for (int i = 0; i < 3; ++i) given += s.axis[i] ? 1 : 0;
    std::optional<float> turn = s.turnDegrees;
    if (kind == Kind::Rotate && !turn && given == 1) turn = 360.0f;  // a spin about one axis counts turns
    for (int i = 0; i < 3; ++i) {
        if (!s.axis[i]) continue;
        t->axes_[i] = true;
        if (kind == Kind::Rotate) {
            // The angle runs straight from start to target, not the shorter way round. With y at
            // 270 the start becomes -90; a lone "y" of 2 then ends at -90 + 2 * 360 = 630.
            from[i] = WrapAngle(from[i]);
            to[i] = turn ? from[i] + *s.axis[i] * *turn : *s.axis[i];
        } else {
            to[i] = *s.axis[i];
        }
    }
    t->from_ = from;
    t->to_ = to;
    return t;
}

std::vector<Tween*> Tween::HandlesOn(const GameObject& go) {
    std::vector<Tween*> out;
    for (Tween* t : go.GetComponents<Tween>())
        if (!t->stopped_) out.push_back(t);
    return out;
}

void Tween::Remove(Tween* tween) {
    // The early return makes a second Remove harmless, so Destroy is called once per motion.
    if (!tween || tween->stopped_) return;
    tween->stopped_ = true;
    Destroy(tween);
}

void Tween::RemoveAll(const GameObject& go) {
    for (Tween* t : HandlesOn(go)) Remove(t);
}

void Tween::LateUpdate() {
    if (stopped_ || Time::frameCount() <= startFrame_) return;
    Advance(realTime_ ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Tween::Advance(float seconds) {
    // Besides ending very short motions at once, this keeps a zero time_ away from the division
    // below. Setting forward_ makes share 1 mean the target.
    if (time_ <= kEndSlack) {
        forward_ = true;
        ApplyAt(1);
        Finish();
        return;
    }
    float left = seconds;
    // Each pass finishes at most one pause and one run and carries the unused time on. With time
    // 1, delay 0.5 and elapsed 0.9, a step of 0.8 uses 0.1 to end the run and 0.5 to rest, then
    // puts the next run at 0.2.
    for (int runs = 0; runs < kMaxRunsPerAdvance; ++runs) {
        if (resting_) {
            // Without a pause rest_ is 0 and this test fails, so the next run starts within the
            // same call.
            if (left + kEndSlack < rest_) {
                rest_ -= left;
                return;
            }
            left = std::max(0.0f, left - rest_);
            rest_ = 0;
            resting_ = false;
            elapsed_ = 0;
            if (loop_ == Loop::pingPong) forward_ = !forward_;
        }
        float room = time_ - elapsed_;
        if (left + kEndSlack < room) {
            elapsed_ += left;
            ApplyAt(elapsed_ / time_);
            return;
        }
        // The slack can end a run when left is slightly less than room, so the difference is kept
        // from going negative.
        left = std::max(0.0f, left - room);
        elapsed_ = time_;
        ApplyAt(1);
        if (loop_ == Loop::none) {
            Finish();
            return;
        }
        // The next repetition, after the pause written into `delay`.
        resting_ = true;
        // A negative or NaN delay fails the comparison and counts as no pause.
        rest_ = delay > 0 ? delay : 0;
    }
}

void Tween::ApplyAt(float share) {
    GameObject& go = gameObject();
    // A backward run mirrors the share before easing, so it retraces the same path: a quarter of
    // the way back gives Ease at 0.75.
    float e = Ease(ease_, forward_ ? share : 1 - share);
    // Reading the current values first lets axes this motion does not own keep whatever other code
    // gave them.
    Vector3 v = ReadTransform(go, kind_, local_);
    for (int i = 0; i < 3; ++i)
        if (axes_[i]) v[i] = from_[i] + (to_[i] - from_[i]) * e;
    WriteTransform(go, kind_, local_, v);
}

void Tween::Finish() { Remove(this); }

}  // namespace pz
