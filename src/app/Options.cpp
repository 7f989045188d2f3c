/*
 * Turns the command-line arguments into Options and holds the usage text that describes them.
 * ParseOptions walks the arguments once from left to right, splits off an inline value, and
 * matches the name against a chain of known options. The first mistake or help request ends the
 * walk, so "--help" after an unknown option still gives an error. A repeated option that takes a
 * value keeps the last one.
 */
#include "app/Options.h"

#include <limits>

#include "app/TextNumbers.h"

namespace pz {

ParseResult ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    // Filled in place of the caller's object, which is assigned only on Run; after Help or Error
    // it still holds what it had.
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;  // --name=value
        if (name.rfind("--", 0) == 0)
            if (auto eq = name.find('='); eq != std::string::npos) {
                // The value is copied out before the name is cut, since the cut drops it. Only the
                // first '=' splits: "--data-dir=a=b" gives the name "--data-dir" and the value
                // "a=b".
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
            }

        // Sets a switch that is either present or absent; "--headless=1" is refused rather than
        // read as true.
        auto flag = [&](bool& field) {
            if (inlineValue) { error = name + " takes no value"; return false; }
            field = true;
            return true;
        };
        // The option's value: after '=' or the next argument; never empty.
        auto value = [&](std::string& out) {
            // The inline form wins and leaves the next argument alone. Otherwise ++i moves the
            // outer loop's index past the value, so the loop doesn't then read it as an option of
            // its own.
            if (inlineValue) out = *inlineValue;
            else if (i + 1 < args.size()) out = args[++i];
            else { error = name + " needs a value"; return false; }
            // Catches both "--scene=" and an empty next argument. The field has been overwritten
            // by then, but it belongs to the local copy, which the error discards.
            if (out.empty()) { error = name + " needs a value"; return false; }
            return true;
        };

        std::string v;
        if (name == "--help" || name == "-h") {
            if (inlineValue) { error = name + " takes no value"; return ParseResult::Error; }
            // Returns at once, so the arguments after it are not checked.
            return ParseResult::Help;
        } else if (name == "--headless") {
            if (!flag(o.headless)) return ParseResult::Error;
        } else if (name == "--log-scenes") {
            if (!flag(o.logScenes)) return ParseResult::Error;
        } else if (name == "--fullscreen") {
            if (!flag(o.fullscreen)) return ParseResult::Error;
        } else if (name == "--data-dir") {
            if (!value(o.dataDir)) return ParseResult::Error;
        } else if (name == "--scene") {
            if (!value(o.scene)) return ParseResult::Error;
        } else if (name == "--script") {
            if (!value(o.script)) return ParseResult::Error;
        } else if (name == "--screenshot") {
            if (!value(o.screenshot)) return ParseResult::Error;
        } else if (name == "--promo-base") {
            if (!value(o.promoBase)) return ParseResult::Error;
        } else if (name == "--seconds") {
            double s = 0;
            if (!value(v)) return ParseResult::Error;
            // The text is kept in v so the message can quote exactly what was typed.
            if (!ParseSeconds(v, s)) {
                error = "--seconds wants a number of seconds, 0 or more, not '" + v + "'";
                return ParseResult::Error;
            }
            o.seconds = s;
        } else if (name == "--seed") {
            std::uint64_t s = 0;
            if (!value(v)) return ParseResult::Error;
            // Parsed into 64 bits with the 32-bit maximum as the limit, so the narrowing below
            // loses nothing. The range in the message and in the usage text is written by hand and
            // must change along with this limit.
            if (!ParseWholeNumber(v, std::numeric_limits<std::uint32_t>::max(), s)) {
                error = "--seed wants a whole number from 0 to 4294967295, not '" + v + "'";
                return ParseResult::Error;
            }
            o.seed = std::uint32_t(s);
        } else {
            // Quotes args[i] rather than name, which has lost any "=value" part; i still points at
            // this argument because no value was taken.
            error = "unknown option '" + args[i] + "'";
            return ParseResult::Error;
        }
    }
    options = o;
    return ParseResult::Run;
}

// One string joined from adjacent literals, each line ending in its own \n. Nothing ties it to the
// chain in ParseOptions, so a new option has to be added in both places.
std::string UsageText() {
    return "usage: pizza-game [--headless] [--data-dir DIR] [--scene NAME] [--seconds S] [--log-scenes]\n"
           "                  [--script FILE] [--screenshot FILE] [--fullscreen] [--seed N]\n"
           "                  [--promo-base URL]\n"
           "  --headless         no window: fixed 1/60 s frames, as fast as the machine goes\n"
           "  --data-dir DIR     where the save file and the settings live\n"
           "  --scene NAME       start in this scene instead of the consent dialog\n"
           "  --seconds S        quit after S seconds of game-loop time (a script still runs to its end)\n"
           "  --log-scenes       print 'scene: NAME' at every scene change\n"
           "  --script FILE      drive the game from a file of commands, one a line\n"
           "  --screenshot FILE  write a PNG of the last frame at the end of the run\n"
           "  --fullscreen       open the window full screen\n"
           "  --seed N           seed the random numbers (0 to 4294967295)\n"
           "  --promo-base URL   where the promoted games' list and icons are fetched from\n"
           "script commands, one a line, '#' starts a comment line:\n"
           "  wait S | frames N | click PATH | drag PATH PATH | press PATH | move PATH | release\n"
           "  key NAME | text STRING | expect-scene NAME | expect-active PATH | expect-inactive PATH\n"
           "  expect-text PATH TEXT | print PATH | tree | save\n"
           "  PATH is object names from the scene root joined by '/', Name#2 for a second same-named\n"
           "  sibling, \"quoted\" when a name holds spaces\n"
           "exit codes: 0 done; 1 a script expectation or the screenshot failed, or the run ended\n"
           "            (quit, window closed) before the script did; 2 bad command line, unknown scene,\n"
           "            or a script that cannot run; 128+N a signal N stopped an unfinished script\n";
}

}  // namespace pz
