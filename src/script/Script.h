#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pz {

// One line of a script: what to do and the arguments it was given.
struct ScriptCommand {
    enum class Kind {
        Wait, WaitScene, Frames, Click, Drag, Press, Move, Release, Key, Text,
        ExpectScene, ExpectActive, ExpectInactive, ExpectText, Print, Tree, Save,
        // How the run starts: only before every other command.
        Seed, StartScene,
        // Raw input, as a recording writes it: queued into the coming frame
        // without taking a frame of its own, so several share one frame.
        PointerDown, PointerMove, PointerUp, KeyUp, Typed, Backspace,
    };
    Kind kind = Kind::Wait;
    int line = 0;          // in the script file, from 1
    std::string path;      // the object, for commands that take one
    std::string toPath;    // drag's target
    std::string text;      // key name, typed text, scene name or expected text
    double seconds = 0;    // wait; wait-scene's deadline
    std::uint64_t frames = 0;
    std::uint32_t seed = 0;
    float x = 0, y = 0;    // a raw pointer event's canvas point
};

// Raw pointer points are canvas pixels from the bottom left (the canvas is
// 1280 by 720). A point off the canvas is fine (a drag may leave it) while X
// and Y stay within plus or minus this; further is a typo.
inline constexpr float kMostPointerReach = 10000;
// How long `wait-scene` waits, in loop seconds, when the script does not say.
// A window on a busy machine takes more frames to prepare a scene's pictures
// than a headless run, so scripts wait on the scene rather than a time.
inline constexpr double kSceneWaitSeconds = 60;
// The most bytes one `typed` command holds once its escapes are read.
inline constexpr std::size_t kMostTypedBytes = 4096;

// The command's word as written in a script ("expect-text").
const char* CommandName(ScriptCommand::Kind kind);

// Reads a whole script: one command a line; blank lines and lines whose first
// non-blank character is '#' are skipped. A PATH is one word, or a
// "double-quoted" name when it holds spaces; `text` and `expect-text` take the
// rest of the line. On a mistake, false and `error` names the line.
bool ParseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error);

// Arguments as a recording writes them, so that ParseScript reads back exactly
// the same values: the shortest decimal that gives the same float, and typed
// bytes in double quotes with \\, \" and \xNN for control bytes.
std::string WriteCoordinate(float v);
std::string WriteTyped(std::string_view bytes);

}  // namespace pz
