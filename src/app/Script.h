#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pz {

// One line of a script: what to do and the arguments it was given.
struct ScriptCommand {
    enum class Kind {
        Wait, Frames, Click, Drag, Press, Move, Release, Key, Text,
        ExpectScene, ExpectActive, ExpectInactive, ExpectText, Print, Tree, Save,
    };
    Kind kind = Kind::Wait;
    int line = 0;          // in the script file, from 1
    std::string path;      // the object, for commands that take one
    std::string toPath;    // drag's target
    std::string text;      // key name, typed text, scene name or expected text
    double seconds = 0;    // wait
    std::uint64_t frames = 0;
};

// The command's word as written in a script ("expect-text").
const char* CommandName(ScriptCommand::Kind kind);

// Reads a whole script: one command a line; blank lines and lines whose first
// non-blank character is '#' are skipped. A PATH is one word, or a
// "double-quoted" name when it holds spaces; `text` and `expect-text` take the
// rest of the line. On a mistake, false and `error` names the line.
bool ParseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace pz
