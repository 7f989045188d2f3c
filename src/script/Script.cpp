/*
 * Turns script text into a list of ScriptCommand values, and writes coordinates and typed bytes in
 * the form it can read back. ParseScript cuts the source into lines, finds the first word of a
 * line in kCommands, and hands that entry and the line's Cursor to ReadArguments, where the
 * entry's Shape decides which fields are filled. The Cursor carries the reading position between
 * these calls, so the command word has to be taken first and the arguments in their written order.
 * The first mistake ends the parse, and the caller's list is replaced only once the last line has
 * passed.
 */
#include "script/Script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <cstdint>
#include <system_error>
#include <utility>

#include "platform/scene/KeyNames.h"
#include "script/InputEcho.h"
#include "script/TextNumbers.h"

namespace pz {

namespace {

using Kind = ScriptCommand::Kind;

// What each command takes after its word.
enum class Shape { None, Seconds, SceneAndDeadline, Count, OnePath, TwoPaths, Word, Rest, PathAndRest, Seed, Point, Quoted };

struct Entry {
    Kind kind;
    const char* name;
    Shape shape;
};

// The one link between a word, its Kind and its arguments: ParseScript searches it by name,
// CommandName by kind. The array size has to equal the number of rows, since a spare entry would
// have a null name for ParseScript to compare with.
constexpr std::array<Entry, 25> kCommands{{
    {Kind::Wait, "wait", Shape::Seconds},
    {Kind::WaitScene, "wait-scene", Shape::SceneAndDeadline},
    {Kind::Frames, "frames", Shape::Count},
    {Kind::Click, "click", Shape::OnePath},
    {Kind::Drag, "drag", Shape::TwoPaths},
    {Kind::Press, "press", Shape::OnePath},
    {Kind::Move, "move", Shape::OnePath},
    {Kind::Release, "release", Shape::None},
    {Kind::Key, "key", Shape::Word},
    {Kind::Text, "text", Shape::Rest},
    {Kind::ExpectScene, "expect-scene", Shape::Word},
    {Kind::ExpectActive, "expect-active", Shape::OnePath},
    {Kind::ExpectInactive, "expect-inactive", Shape::OnePath},
    {Kind::ExpectText, "expect-text", Shape::PathAndRest},
    {Kind::Print, "print", Shape::OnePath},
    {Kind::Tree, "tree", Shape::None},
    {Kind::Save, "save", Shape::None},
    {Kind::Seed, "seed", Shape::Seed},
    {Kind::StartScene, "start-scene", Shape::Word},
    {Kind::PointerDown, "pointer-down", Shape::Point},
    {Kind::PointerMove, "pointer-move", Shape::Point},
    {Kind::PointerUp, "pointer-up", Shape::Point},
    {Kind::KeyUp, "key-up", Shape::Word},
    {Kind::Typed, "typed", Shape::Quoted},
    {Kind::Backspace, "backspace", Shape::None},
}};

bool IsHeader(Kind kind) { return kind == Kind::Seed || kind == Kind::StartScene; }
// Key commands share Shape::Word with scene commands; this test picks the right usage text and
// decides whether the name must pass IsKeyName.
bool IsKeyCommand(Kind kind) { return kind == Kind::Key || kind == Kind::KeyUp; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && IsBlank(s[a])) ++a;
    while (b > a && IsBlank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Splits a line into words as it goes; a word may be "quoted".
class Cursor {
public:
    // Keeps a reference, not a copy, so the line has to outlive the cursor.
    explicit Cursor(const std::string& s) : s_(s) {}
    bool AtEnd() {
        SkipBlanks();
        return at_ >= s_.size();
    }
    // The command word: never quoted.
    std::string Command() {
        SkipBlanks();
        size_t start = at_;
        while (at_ < s_.size() && !IsBlank(s_[at_])) ++at_;
        return s_.substr(start, at_ - start);
    }
    // The next word; false with `error` on an unclosed quote.
    bool Word(std::string& out, std::string& error) {
        // At the end of the line this succeeds with an empty word, as it does for "", which is why
        // callers that need a word ask AtEnd first and test for empty afterwards.
        SkipBlanks();
        if (at_ < s_.size() && s_[at_] == '"') {
            // No escapes here: a backslash is an ordinary character and the next quote closes the
            // word. A quote that is not the first character is ordinary too, so ab"c d gives the
            // word ab"c.
            size_t close = s_.find('"', at_ + 1);
            if (close == std::string::npos) { error = "a quote that is never closed"; return false; }
            out = s_.substr(at_ + 1, close - at_ - 1);
            at_ = close + 1;
            // Without this check, "a"b would be read as two words with no blank between them.
            if (at_ < s_.size() && !IsBlank(s_[at_])) { error = "a closing quote followed by more text"; return false; }
            return true;
        }
        size_t start = at_;
        while (at_ < s_.size() && !IsBlank(s_[at_])) ++at_;
        out = s_.substr(start, at_ - start);
        return true;
    }
    // A "quoted" string with \\, \" and \xNN escapes, as WriteTyped makes it.
    bool Quoted(std::string& out, std::string& error) {
        SkipBlanks();
        if (at_ >= s_.size() || s_[at_] != '"') { error = "the text does not start with a double quote"; return false; }
        std::string text;
        // Builds the result in a local string, so `out` is untouched when any byte is refused.
        // Each pass handles one byte or one escape, and the loop's own ++at_ steps over the last
        // character of it.
        for (++at_;; ++at_) {
            if (at_ >= s_.size()) { error = "a quote that is never closed"; return false; }
            unsigned char c = static_cast<unsigned char>(s_[at_]);
            if (c == '"') break;
            // Bytes from 0x80 up are let through unchanged, so UTF-8 text needs no escapes.
            if (c < 0x20 || c == 0x7f) { error = "a control byte inside the quotes (write it as \\xNN)"; return false; }
            if (c == '\\') {
                // The '\0' stands for "nothing follows", so a backslash that ends the line falls
                // through to the escape error instead of reading past the string.
                char next = at_ + 1 < s_.size() ? s_[at_ + 1] : '\0';
                if (next == '\\' || next == '"') {
                    text += next;
                    ++at_;
                } else if (int hex = next == 'x' ? HexByte(at_ + 2) : -1; hex >= 0) {
                    text += char(hex);
                    // From the backslash of \x41, three steps reach the 1 and the loop's step
                    // moves past it.
                    at_ += 3;
                } else {
                    error = "an escape other than \\\\, \\\" or \\xNN";
                    return false;
                }
            } else {
                text += char(c);
            }
            // Counts decoded bytes, not written ones: \x41 is one byte here. Exactly
            // kMostTypedBytes passes and the next byte fails.
            if (text.size() > kMostTypedBytes) {
                error = "more than " + std::to_string(kMostTypedBytes) + " bytes to type in one command";
                return false;
            }
        }
        ++at_;
        if (at_ < s_.size() && !IsBlank(s_[at_])) { error = "a closing quote followed by more text"; return false; }
        out = std::move(text);
        return true;
    }
    // Takes everything left, trimmed at both ends; quotes and backslashes in it stay as written.
    // The cursor is then at the end, so the check for extra words in ReadArguments passes.
    std::string Rest() {
        std::string r = Trim(s_.substr(std::min(at_, s_.size())));
        at_ = s_.size();
        return r;
    }

private:
    // The byte written by two hex digits at `at`, or -1.
    int HexByte(size_t at) const {
        auto digit = [](char c) {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // Both digits must lie inside the line; a cut-off \x4 gives -1 and so the escape error.
        if (at + 1 >= s_.size()) return -1;
        int hi = digit(s_[at]), lo = digit(s_[at + 1]);
        // For "4a" the digits are 4 and 10, giving 4 * 16 + 10 = 74. Results run from 0 to 255,
        // which leaves -1 free to mean failure.
        return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
    }
    void SkipBlanks() {
        while (at_ < s_.size() && IsBlank(s_[at_])) ++at_;
    }
    const std::string& s_;
    size_t at_ = 0;
};

// Builds the start of an error message; ReadArguments may append what it found instead, so the
// text has no closing full stop.
std::string Usage(const Entry& e) {
    switch (e.shape) {
        case Shape::None: return std::string(e.name) + " takes nothing after it";
        case Shape::Seconds: return std::string(e.name) + " takes a number of seconds from 0 to 604800 (a week)";
        case Shape::SceneAndDeadline:
            return std::string(e.name) + " takes a scene NAME and, if you like, the most seconds to wait (0 to 604800)";
        case Shape::Count: return std::string(e.name) + " takes a whole number of frames";
        case Shape::OnePath: return std::string(e.name) + " takes one PATH";
        case Shape::TwoPaths: return std::string(e.name) + " takes two PATHs: from and to";
        case Shape::Word: return std::string(e.name) + (IsKeyCommand(e.kind) ? " takes a key NAME" : " takes a scene NAME");
        case Shape::Rest: return std::string(e.name) + " takes the text to type";
        case Shape::PathAndRest: return std::string(e.name) + " takes a PATH and the expected text";
        case Shape::Seed: return std::string(e.name) + " takes a whole number from 0 to 4294967295";
        case Shape::Point:
            return std::string(e.name) + " takes X and Y, decimal canvas pixels from -10000 to 10000";
        case Shape::Quoted:
            return std::string(e.name) + " takes the typed bytes in double quotes (\\\\, \\\" and \\xNN inside)";
    }
    return e.name;
}

// Siblings are numbered from 1 ("Item#2"); a number past any real scene is a
// typo, and one past an int would not even be read.
constexpr std::uint64_t kMostSiblings = 1'000'000;

// Checks each part between slashes by itself: in "Item#2/Label" the first part asks for sibling 2
// and the second has no number.
bool CheckSiblingNumbers(const std::string& path, std::string& error) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = std::min(path.find('/', start), path.size());
        std::string part = path.substr(start, slash - start);
        // Only digits after the last '#' count as a number. "Item#" and "Item#a" pass as ordinary
        // names.
        size_t hash = part.rfind('#');
        std::string digits = hash == std::string::npos ? "" : part.substr(hash + 1);
        bool numbered = !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
        std::uint64_t n = 0;
        // ParseWholeNumber refuses anything above the limit, such as #1000001, and also digits too
        // long for 64 bits; zero has to be refused separately.
        if (numbered && (!ParseWholeNumber(digits, kMostSiblings, n) || n == 0)) {
            error = std::string("'").append(Echo(path)).append("' asks for sibling #").append(Echo(digits));
            error += "; same-named siblings are numbered from 1 to " + std::to_string(kMostSiblings);
            return false;
        }
        // Stepping past the end after the last part is what ends the loop, as `slash` is then
        // path.size().
        start = slash + 1;
    }
    return true;
}

// Fills `cmd` from the words after the command; false with the reason.
bool ReadArguments(const Entry& e, Cursor& cur, ScriptCommand& cmd, std::string& error) {
    std::string word;
    // Reads one required word. A missing word and an empty quoted one get different messages, and
    // a broken quote keeps the reason that Word gave.
    auto need = [&](std::string& out) {
        if (cur.AtEnd()) { error = Usage(e); return false; }
        if (!cur.Word(out, error)) return false;
        if (out.empty()) { error = Usage(e) + ", not an empty name"; return false; }
        return true;
    };
    auto needPath = [&](std::string& out) { return need(out) && CheckSiblingNumbers(out, error); };
    switch (e.shape) {
        case Shape::None: break;
        case Shape::Seconds:
            if (!need(word)) return false;
            if (!ParseSeconds(word, cmd.seconds)) { error = Usage(e) + ", not '" + Echo(word) + "'"; return false; }
            break;
        case Shape::SceneAndDeadline:
            if (!need(cmd.text)) return false;
            // Set before the optional word is looked for, so a line without a deadline keeps the
            // default and one with a deadline overwrites it.
            cmd.seconds = kSceneWaitSeconds;
            if (!cur.AtEnd()) {
                if (!need(word)) return false;
                if (!ParseSeconds(word, cmd.seconds)) { error = Usage(e) + ", not '" + Echo(word) + "'"; return false; }
            }
            break;
        case Shape::Count:
            if (!need(word)) return false;
            if (!ParseWholeNumber(word, 1'000'000'000, cmd.frames)) {
                error = Usage(e) + " (up to 1000000000), not '" + Echo(word) + "'";
                return false;
            }
            break;
        case Shape::OnePath:
            if (!needPath(cmd.path)) return false;
            break;
        case Shape::TwoPaths:
            if (!needPath(cmd.path) || !needPath(cmd.toPath)) return false;
            break;
        case Shape::Word:
            if (!need(cmd.text)) return false;
            // Only key names are checked here; a scene name is accepted as any word that is not
            // empty.
            if (IsKeyCommand(e.kind) && !IsKeyName(cmd.text)) {
                error = Usage(e) + " in lower case, such as escape, space, return, a, 7, f11 or \"left shift\", not '" +
                        Echo(cmd.text) + "'";
                return false;
            }
            break;
        case Shape::Rest:
            cmd.text = cur.Rest();
            if (cmd.text.empty()) { error = Usage(e); return false; }
            break;
        case Shape::PathAndRest:
            if (!needPath(cmd.path)) return false;
            cmd.text = cur.Rest();  // may be empty: the label should be blank
            break;
        case Shape::Seed: {
            std::uint64_t seed = 0;
            if (!need(word)) return false;
            // The limit makes the narrowing below exact: 4294967296 is refused rather than wrapped
            // round to seed 0.
            if (!ParseWholeNumber(word, std::numeric_limits<std::uint32_t>::max(), seed)) { error = Usage(e) + ", not '" + Echo(word) + "'"; return false; }
            cmd.seed = std::uint32_t(seed);
            break;
        }
        case Shape::Point:
            // X is read before Y, so "pointer-move 12.5 -3" sets x to 12.5 and y to -3.
            for (float* v : {&cmd.x, &cmd.y}) {
                if (!need(word)) return false;
                if (!ParseSignedDecimal(word, kMostPointerReach, *v)) {
                    error = Usage(e) + ", not '" + Echo(word) + "'";
                    return false;
                }
            }
            break;
        case Shape::Quoted:
            if (cur.AtEnd()) { error = Usage(e); return false; }
            // The right-hand side is built before the assignment, so Quoted's own reason ends up
            // after the usage text.
            if (!cur.Quoted(cmd.text, error)) { error = Usage(e) + ": " + error; return false; }
            if (cmd.text.empty()) { error = Usage(e) + ", not an empty text"; return false; }
            break;
    }
    // Catches leftovers for every shape in one place: "click A B" fails with 'B' named. Word's own
    // error is ignored because the line is already wrong.
    if (!cur.AtEnd()) {
        std::string extra;
        std::string ignored;
        cur.Word(extra, ignored);
        error = Usage(e) + ", but '" + Echo(extra) + "' follows";
        return false;
    }
    return true;
}

}  // namespace

const char* CommandName(ScriptCommand::Kind kind) {
    for (const auto& e : kCommands)
        if (e.kind == kind) return e.name;
    return "?";
}

bool ParseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error) {
    std::vector<ScriptCommand> commands;
    std::vector<Kind> headers;  // seed and start-scene seen so far
    bool sawOther = false;      // a command that is not one of them
    int lineNo = 0;
    size_t at = 0;
    // The position runs one past the end to stop the loop. For "wait 1\nsave" it goes 0, 7, 12; a
    // final newline just yields one more empty line, which is skipped.
    while (at <= source.size()) {
        size_t nl = source.find('\n', at);
        std::string line = source.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? source.size() + 1 : nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // written on Windows

        // Used only for the blank and '#' tests. The cursor reads the full line and skips leading
        // blanks by itself.
        std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        Cursor cur(line);
        std::string word = cur.Command(), reason;

        const Entry* entry = nullptr;
        for (const auto& e : kCommands)
            if (word == e.name) entry = &e;
        if (!entry) {
            error = "line " + std::to_string(lineNo) + ": unknown command '" + Echo(word) + "'";
            return false;
        }
        if (IsHeader(entry->kind)) {
            // Being late is tested before being repeated, so seed, wait, seed reports the order.
            // The two headers may come in either order, once each.
            std::string why = sawOther ? " comes before every other command: the run is set up before its first frame"
                              : std::find(headers.begin(), headers.end(), entry->kind) != headers.end()
                                  ? " is given twice"
                                  : "";
            if (!why.empty()) {
                error = "line " + std::to_string(lineNo) + ": " + entry->name + why;
                return false;
            }
            headers.push_back(entry->kind);
        } else {
            sawOther = true;
        }
        // A new command for each line, so fields that its shape does not fill keep their defaults.
        ScriptCommand cmd;
        cmd.kind = entry->kind;
        cmd.line = lineNo;
        if (!ReadArguments(*entry, cur, cmd, reason)) {
            error = "line " + std::to_string(lineNo) + ": " + reason;
            return false;
        }
        commands.push_back(std::move(cmd));
    }
    out = std::move(commands);
    return true;
}

std::string WriteCoordinate(float v) {
    // Negative zero compares equal to 0, so this replaces it with positive zero.
    if (v == 0) v = 0;  // no "-0"
    char buffer[64];
    // Fixed notation is required because ParseSignedDecimal refuses an exponent. With no precision
    // given, to_chars writes the shortest digits that restore the float, so 0.1f becomes "0.1".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Escapes just what Quoted would refuse or misread. The length is not checked here: reading back
// needs 1 to kMostTypedBytes bytes.
std::string WriteTyped(std::string_view bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : bytes) {
        // Where char is signed, a UTF-8 byte would be negative and pass for a control byte without
        // this cast.
        auto c = static_cast<unsigned char>(ch);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            // High half first: byte 0x1b gives 1 and then b.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace pz
