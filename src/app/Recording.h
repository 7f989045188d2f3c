#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Input.h"

namespace pz {

class Engine;
class InputRouter;

// The input of one frame as the engine reads it: pointer events in order,
// the keys released (each once), backspaces (applied before the text) and
// the typed text.
struct FrameInput {
    std::vector<PointerEvent> pointer;
    std::vector<std::string> keysUp;
    int backspaces = 0;
    std::string text;
    bool empty() const { return pointer.empty() && keysUp.empty() && backspaces == 0 && text.empty(); }
};

// What is queued for the coming frame, from the window, a script or anything
// else: the engine's router is the one place all input passes before a frame reads it.
FrameInput QueuedInput(const InputRouter& input);

// A session's input as a script that plays it back frame for frame: the seed
// and the first scene at the top, then each frame's raw input followed by
// `frames N` up to the next frame that has some, and a check of the scene the
// run ended in. A replay at fixed 1/60 s frames then sees the same input in
// the same frames. Once the script would outgrow what --script reads, it
// takes no more frames and says where it stopped, and ends with no scene check
// (the session went on where the replay cannot follow).
class Recording {
public:
    Recording(std::uint32_t seed, const std::string& firstScene);
    // Notes the next frame's input (often none); false, noting nothing, once full.
    bool AddFrame(const FrameInput& input);
    // The whole script so far.
    std::string Script(const std::string& sceneNow) const;
    std::uint64_t frames() const { return frames_; }
    bool full() const { return full_; }

private:
    std::string head_, body_;
    std::uint64_t frames_ = 0;   // frames noted
    std::uint64_t covered_ = 0;  // frames the body's `frames` lines play
    bool full_ = false;
};

// Keeps a Recording in its file, written whole through the safe writer when
// the run starts, every kFlushSeconds of real time while it runs (so a crash
// loses at most that much) and when the run ends.
class Recorder {
public:
    static constexpr double kFlushSeconds = 2;

    Recorder(std::string path, std::uint32_t seed, const std::string& firstScene);
    // Writes the empty recording, so a path that cannot be written is known at once.
    bool Start(const Engine& engine, std::string& error);
    // Just before each frame: notes what the frame will read.
    void BeforeStep(Engine& engine);
    // Just after each frame: writes the file when it is due.
    void AfterStep(const Engine& engine);
    bool Finish(const Engine& engine, std::string& error);
    const Recording& recording() const { return recording_; }

private:
    bool Write(const Engine& engine, std::string& error);

    std::string path_;
    Recording recording_;
    std::chrono::steady_clock::time_point lastWrite_;
    bool warnedFull_ = false, warnedWrite_ = false;
};

}  // namespace pz
