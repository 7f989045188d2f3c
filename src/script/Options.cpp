/*
 * Turns the command line into Options and prints the usage, both from the one table kOptions.
 * ParseOptions splits each argument into a name and perhaps a value, finds its entry, and lets the
 * entry's `apply` check the value and store it. The setters report a bad value through `error` and
 * a false result, which ends the parsing. Choices that contradict each other are refused after the
 * loop, when the order of the arguments no longer matters.
 */
#include "script/Options.h"

#include <array>
#include <limits>

#include "script/InputEcho.h"
#include "script/TextNumbers.h"

namespace pz {

namespace {

// Reads an option's value into the options; false with the reason.
using Apply = bool (*)(Options&, const std::string& value, std::string& error);

// `value` also decides how ParseOptions reads the arguments: null takes no value, a plain word
// such as DIR requires one, and a word in brackets such as [N] makes it optional. An entry with
// null `help` is left out of the usage.
struct Entry {
    const char* name;
    const char* value;  // the value's word in the usage, or null for a flag
    const char* help;
    Apply apply;        // null for --help
};

// Like the other checking setters, parses into a local first, so a refused value leaves the
// options as they were.
bool SetSeconds(Options& o, const std::string& v, std::string& error) {
    double s = 0;
    if (!ParseSeconds(v, s)) {
        error = "--seconds wants a number of seconds from 0 to 604800 (a week), not '" + Echo(v) + "'";
        return false;
    }
    o.seconds = s;
    return true;
}

bool SetSeed(Options& o, const std::string& v, std::string& error) {
    std::uint64_t s = 0;
    // The upper limit handed to the parser is what keeps the cast below from losing bits:
    // 4294967296 has to be refused here, or it would become seed 0.
    if (!ParseWholeNumber(v, std::numeric_limits<std::uint32_t>::max(), s)) {
        error = "--seed wants a whole number from 0 to 4294967295, not '" + Echo(v) + "'";
        return false;
    }
    o.seed = std::uint32_t(s);
    return true;
}

// The list and its icons come over the web only: a file:// or other base would
// let the game read whatever the address names.
bool SetPromoBase(Options& o, const std::string& v, std::string& error) {
    std::string lower;
    for (char c : v.substr(0, 8)) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // `rest` is where the host begins, 8 or 7, and 0 stands for any other scheme.
    size_t rest = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    bool host = rest > 0 && rest < v.size() && v.find_first_of("/?#@:", rest) != rest;
    // Spaces and control bytes anywhere in the address refuse it; bytes above 0x7f pass.
    for (unsigned char c : v) host = host && c > 0x20 && c != 0x7f;
    if (!host || v.size() > 2048) {
        error = "--promo-base wants an http:// or https:// address with a host, not '" + Echo(v) + "'";
        return false;
    }
    o.promoBase = v;
    return true;
}

bool SetMonkey(Options& o, const std::string& v, std::string& error) {
    double s = 0;
    if (!ParseSeconds(v, s) || s <= 0) {
        error = "--monkey wants a number of seconds from 0 to 604800 (a week), not '" + Echo(v) + "'";
        return false;
    }
    o.monkey = s;
    return true;
}

bool SetAutoplay(Options& o, const std::string& v, std::string& error) {
    // An empty value keeps this 1, so a bare --autoplay plays one pizza. A written 0 is refused,
    // since ParseOptions takes autoplay 0 as not asked for.
    std::uint64_t n = 1;
    if (!v.empty() && (!ParseWholeNumber(v, 1000, n) || n == 0)) {
        error = "--autoplay wants a number of pizzas from 1 to 1000, not '" + Echo(v) + "'";
        return false;
    }
    o.autoplay = int(n);
    return true;
}

// A value word in brackets may be left out.
bool OptionalValue(const char* word) { return word && word[0] == '['; }

// In the order the usage lists them.
constexpr std::array<Entry, 14> kOptions{{
    {"--headless", nullptr, "no window: fixed 1/60 s frames, as fast as the machine goes",
     [](Options& o, const std::string&, std::string&) { return o.headless = true; }},
    {"--data-dir", "DIR", "where the save file and the settings live",
     [](Options& o, const std::string& v, std::string&) { o.dataDir = v; return true; }},
    {"--scene", "NAME", "start in this scene instead of the consent dialog",
     [](Options& o, const std::string& v, std::string&) { o.scene = v; return true; }},
    {"--seconds", "S", "quit after S seconds of game-loop time (a script still runs to its end)", SetSeconds},
    {"--log-scenes", nullptr, "print 'scene: NAME' at every scene change",
     [](Options& o, const std::string&, std::string&) { return o.logScenes = true; }},
    {"--script", "FILE", "drive the game from a file of commands, one a line",
     [](Options& o, const std::string& v, std::string&) { o.script = v; return true; }},
    {"--record", "FILE", "write what is done in the window to FILE, a script that --script plays back",
     [](Options& o, const std::string& v, std::string&) { o.record = v; return true; }},
    {"--screenshot", "FILE", "write a PNG of the last frame at the end of the run",
     [](Options& o, const std::string& v, std::string&) { o.screenshot = v; return true; }},
    {"--fullscreen", nullptr, "open the window full screen",
     [](Options& o, const std::string&, std::string&) { return o.fullscreen = true; }},
    {"--seed", "N", "seed the random numbers (0 to 4294967295)", SetSeed},
    {"--autoplay", "[N]", "the game plays N pizzas (1 when left out) by itself, from the consent dialog", SetAutoplay},
    {"--monkey", "S", "random taps, drags and presses for S seconds of game time; exit 1 on a soft lock or a torn save",
     SetMonkey},
    {"--promo-base", "URL", "where the promoted games' list and icons are fetched from (http or https)",
     SetPromoBase},
    {"--help", nullptr, nullptr, nullptr},
}};

const Entry* Find(const std::string& name) {
    // -h is answered with the last entry, so --help must stay at the end of kOptions.
    if (name == "-h") return &kOptions.back();
    for (const auto& e : kOptions)
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace

// Works on a copy that reaches `options` only with Run; after Help or Error the caller's options
// are unchanged. Arguments are taken from left to right, so a repeated option keeps its last
// value, and an error before --help wins over it.
ParseResult ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;  // --name=value
        if (name.rfind("--", 0) == 0)
            if (auto eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
        const Entry* e = Find(name);
        if (!e) {
            error = "unknown option '" + Echo(args[i]) + "'";
            return ParseResult::Error;
        }
        // Comes before the help check, so --help=x is an error and not a request for help.
        if (!e->value && inlineValue) {
            error = name + " takes no value";
            return ParseResult::Error;
        }
        // Must stay ahead of the call through `apply` below, which is null for --help.
        if (!e->apply) return ParseResult::Help;

        // A value comes after '=' or as the next argument, and is never empty.
        std::string value;
        // An optional value takes the next argument only if it does not start with a dash:
        // "--autoplay --headless" plays one pizza, and --headless is still read as an option.
        if (OptionalValue(e->value)) {
            if (inlineValue) value = *inlineValue;
            else if (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) value = args[++i];
        } else if (e->value) {
            // A required value takes the next argument whatever it looks like, even one that
            // starts with a dash. A missing value and an empty one end in the same error.
            if (inlineValue) value = *inlineValue;
            else if (i + 1 < args.size()) value = args[++i];
            if (value.empty()) {
                error = name + " needs a value";
                return ParseResult::Error;
            }
        }
        if (!e->apply(o, value, error)) return ParseResult::Error;
    }
    // Nonzero means the option was given, for autoplay here and monkey below; their setters refuse
    // 0.
    if (o.autoplay && !o.script.empty()) {
        error = "--autoplay and --script cannot drive the same run";
        return ParseResult::Error;
    }
    if (o.monkey && (o.autoplay || !o.script.empty())) {
        error = "--monkey cannot drive the same run as --autoplay or --script";
        return ParseResult::Error;
    }
    options = o;
    return ParseResult::Run;
}

std::string UsageText() {
    // `text` collects everything while `line` holds only the current row, to measure it. An option
    // that would take the row past 100 columns starts a new one, indented 17 spaces to line up
    // behind "usage: pizza-game".
    std::string text = "usage: pizza-game", line = text;
    for (const auto& e : kOptions) {
        if (!e.help) continue;
        std::string item = std::string(" [") + e.name + (e.value ? std::string(" ") + e.value : "") + "]";
        if (line.size() + item.size() > 100) {
            text += "\n                 ";
            line = "                 ";
        }
        text += item;
        line += item;
    }
    text += "\n";
    for (const auto& e : kOptions) {
        if (!e.help) continue;
        std::string head = std::string("  ") + e.name + (e.value ? std::string(" ") + e.value : "");
        // Help texts start at column 21: "  --headless" has 12 characters and gets 9 spaces. A
        // head of 21 or more gets a single space.
        text += head + std::string(head.size() < 21 ? 21 - head.size() : 1, ' ') + e.help + "\n";
    }
    return text +
           "script commands, one a line, '#' starts a comment line:\n"
           "  wait S | frames N | click PATH | drag PATH PATH | press PATH | move PATH | release\n"
           "  key NAME | text STRING | expect-scene NAME | expect-active PATH | expect-inactive PATH\n"
           "  expect-text PATH TEXT | print PATH | tree | save\n"
           "  first, before any other: seed N | start-scene NAME\n"
           "  raw input into the coming frame, taking no frame (recordings are written in it):\n"
           "  pointer-down X Y | pointer-move X Y | pointer-up X Y | key-up NAME | typed \"TEXT\" | backspace\n"
           "  PATH is object names from the scene root joined by '/', Name#2 for a second same-named\n"
           "  sibling, \"quoted\" when a name holds spaces; S is decimal seconds, a week at most;\n"
           "  X Y are canvas pixels from the bottom left, -10000 to 10000\n"
           "exit codes: 0 done; 1 a script expectation or the screenshot failed, or the run ended\n"
           "            (quit, window closed) before the script did; 2 bad command line, unknown scene,\n"
           "            or a script that cannot run; 128+N a signal N stopped an unfinished script\n";
}

}  // namespace pz
