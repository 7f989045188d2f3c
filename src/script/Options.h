#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pz {

// What the command line asks of one run of the game.
struct Options {
    bool headless = false;
    std::string dataDir;               // empty: the per-user default folder
    std::string scene;                 // empty: the game's first scene
    std::optional<double> seconds;     // game-loop seconds to run for
    bool logScenes = false;
    std::string script;                // empty: no script
    std::string screenshot;            // empty: no screenshot
    std::string record;                // empty: no recording
    bool fullscreen = false;
    std::optional<std::uint32_t> seed;
    std::optional<int> autoplay;       // pizzas the game makes by itself
    std::optional<double> monkey;      // game seconds of random play, checked for faults
    std::string promoBase;             // empty: the promotion settings' base location
};

enum class ParseResult { Run, Help, Error };

// Reads the arguments after the program name. On Error, `error` says which
// argument was wrong (the caller adds the usage text).
ParseResult ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// The usage text, several lines, ending in a newline.
std::string UsageText();

}  // namespace pz
