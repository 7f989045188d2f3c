#include "app/Recording.h"

#include <algorithm>
#include <cmath>

#include "app/ScriptFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/scene/KeyNames.h"
#include "script/InputEcho.h"
#include "script/Script.h"

namespace pz {

namespace {

// Room kept for the last `frames` line, the scene check and the stop note.
constexpr std::size_t kTailRoom = 512;

std::string Point(Vector2 at) {
    // A point beyond what a script reads (not a number, or a drag flung far
    // off) is written at the limit, so the recording always reads back.
    auto limit = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -kMostPointerReach, kMostPointerReach); };
    return WriteCoordinate(limit(at.x)) + " " + WriteCoordinate(limit(at.y));
}

std::string FrameText(const FrameInput& input) {
    std::string text;
    for (const PointerEvent& e : input.pointer) {
        const char* name = e.kind == PointerEvent::Kind::Press   ? "pointer-down"
                           : e.kind == PointerEvent::Kind::Move ? "pointer-move"
                                                                : "pointer-up";
        text += std::string(name) + " " + Point(e.screen) + "\n";
    }
    // The window only queues keys of the shared list; a name outside it
    // could not be read back, and no component asks for it anyway.
    for (const std::string& key : input.keysUp)
        if (IsKeyName(key)) text += "key-up \"" + key + "\"\n";
    for (int i = 0; i < input.backspaces; ++i) text += "backspace\n";
    // The frame joins them again, so a cut inside a character is harmless.
    for (std::size_t at = 0; at < input.text.size(); at += kMostTypedBytes)
        text += "typed " + WriteTyped(std::string_view(input.text).substr(at, kMostTypedBytes)) + "\n";
    return text;
}

std::string FramesLine(std::uint64_t n) { return n == 0 ? "" : "frames " + std::to_string(n) + "\n"; }

}  // namespace

FrameInput QueuedInput(const InputRouter& input) {
    FrameInput in;
    in.pointer = input.queuedPointer();
    in.keysUp.assign(input.queuedKeysUp().begin(), input.queuedKeysUp().end());
    in.backspaces = input.queuedBackspaces();
    in.text = input.queuedText();
    return in;
}

Recording::Recording(std::uint32_t seed, const std::string& firstScene) {
    head_ = "# A recorded session of Pizza Chef. Play it back with:\n"
            "#   pizza-game --headless --data-dir NEW_FOLDER --script THIS_FILE\n"
            "# with a data folder as the recorded run found it (a new one when it was new).\n"
            "seed " + std::to_string(seed) + "\n"
            "start-scene \"" + firstScene + "\"\n";
}

bool Recording::AddFrame(const FrameInput& input) {
    if (full_) return false;
    std::string text;
    if (!input.empty()) text = FramesLine(frames_ - covered_) + FrameText(input);
    if (head_.size() + body_.size() + text.size() + kTailRoom > kMostScriptBytes) {
        full_ = true;
        return false;
    }
    if (!input.empty()) {
        body_ += text;
        covered_ = frames_;
    }
    ++frames_;
    return true;
}

std::string Recording::Script(const std::string& sceneNow) const {
    std::string s = head_ + body_ + FramesLine(frames_ - covered_);
    // The session went on past the last frame noted, so the scene it ended in
    // is not the one a replay reaches: no scene is checked then.
    if (full_)
        s += "# The recording stops here: it reached the most a script may hold, and the frames after\n"
             "# it were dropped, so the scene the session ended in is not checked.\n";
    else if (!sceneNow.empty())
        s += "expect-scene \"" + sceneNow + "\"\n";
    return s;
}

Recorder::Recorder(std::string path, std::uint32_t seed, const std::string& firstScene)
    : path_(std::move(path)), recording_(seed, firstScene) {}

bool Recorder::Start(const Engine& engine, std::string& error) { return Write(engine, error); }

void Recorder::BeforeStep(Engine& engine) {
    if (recording_.AddFrame(QueuedInput(engine.input())) || warnedFull_) return;
    warnedFull_ = true;
    Debug::LogWarning("The recording " + Echo(path_) + " is full after " + std::to_string(recording_.frames()) +
                      " frames; the rest of the session is not recorded");
}

void Recorder::AfterStep(const Engine& engine) {
    using namespace std::chrono;
    if (duration<double>(steady_clock::now() - lastWrite_).count() < kFlushSeconds) return;
    std::string error;
    if (!Write(engine, error) && !warnedWrite_) {
        warnedWrite_ = true;
        Debug::LogWarning("Could not write the recording " + Echo(path_) + ": " + error + "; trying again later");
    }
}

bool Recorder::Finish(const Engine& engine, std::string& error) { return Write(engine, error); }

bool Recorder::Write(const Engine& engine, std::string& error) {
    lastWrite_ = std::chrono::steady_clock::now();
    std::string scene = engine.activeScene() ? engine.activeScene()->name : std::string();
    return Files::WriteAllTextAtomic(path_, recording_.Script(scene), error);
}

}  // namespace pz
