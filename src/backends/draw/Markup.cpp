/*
 * Turns rich text into coloured runs in three passes: the string is cut into text, open and close
 * tokens, the tags are paired with a stack, and the tokens are then replayed with a stack of
 * colours. Tokens hold byte offsets into the source, so a tag left without a partner can be copied
 * out exactly as written.
 */
#include "backends/draw/Markup.h"

#include <cstddef>

namespace pz {

namespace {

struct Token {
    enum class Kind { Text, Open, Close } kind;
    size_t begin, end;  // the token's bytes in the source
    Color color;        // Open
    // Set on both tags of a pair by ParseColorMarkup; a tag still false at the end is printed as
    // text.
    bool matched = false;
};

// "<color=#abc123>" or "<color="#abc123">" at `at`; the tag's end in `end`.
bool ReadOpenTag(const std::string& s, size_t at, size_t& end, Color& color) {
    static const std::string head = "<color=";
    if (s.compare(at, head.size(), head) != 0) return false;
    size_t close = s.find('>', at);
    if (close == std::string::npos) return false;
    std::string value = s.substr(at + head.size(), close - at - head.size());
    // Quotes come off only when the same mark stands at both ends; otherwise they stay in the
    // value handed to FromHex.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!Color::FromHex(value.c_str(), color)) return false;
    end = close + 1;
    return true;
}

std::vector<Token> Tokenize(const std::string& s) {
    static const std::string closeTag = "</color>";
    std::vector<Token> out;
    size_t i = 0, textStart = 0;
    auto flushText = [&](size_t upTo) {
        if (upTo > textStart) out.push_back({Token::Kind::Text, textStart, upTo, {}});
    };
    while (i < s.size()) {
        if (s[i] != '<') { ++i; continue; }
        size_t end = 0;
        Color c;
        if (ReadOpenTag(s, i, end, c)) {
            // The text before the tag has to go out first, as tokens must stay in source order and
            // cover every byte once.
            flushText(i);
            out.push_back({Token::Kind::Open, i, end, c});
            i = textStart = end;
        } else if (s.compare(i, closeTag.size(), closeTag) == 0) {
            flushText(i);
            out.push_back({Token::Kind::Close, i, i + closeTag.size(), {}});
            i = textStart = i + closeTag.size();
        } else {
            ++i;  // an ordinary '<' or a tag we don't draw: it stays as text
        }
    }
    flushText(s.size());
    return out;
}

}  // namespace

std::vector<TextRun> ParseColorMarkup(const std::string& s) {
    std::vector<Token> tokens = Tokenize(s);
    // Pair tags like brackets; whatever finds no partner is shown as written.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Kind::Open) open.push_back(i);
        else if (tokens[i].kind == Token::Kind::Close && !open.empty()) {
            // A close takes the nearest open still waiting. In
            // "<color=#ff0000>a<color=#00ff00>b</color>" the close pairs with the second tag, so
            // the first is shown as text and only b is green.
            tokens[open.back()].matched = tokens[i].matched = true;
            open.pop_back();
        }
    }
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    auto add = [&](size_t b, size_t e) {
        bool has = !stack.empty();
        Color c = has ? stack.back() : Color{};
        // Neighbours of the same colour are joined, so an unmatched tag shown as text doesn't
        // split its run. Without a colour, only the missing flag is compared.
        if (!runs.empty() && runs.back().hasColor == has && (!has || runs.back().color == c)) {
            runs.back().text.append(s, b, e - b);
            return;
        }
        runs.push_back({s.substr(b, e - b), has, c});
    };
    for (const auto& t : tokens) {
        if (t.kind == Token::Kind::Text || !t.matched) add(t.begin, t.end);
        else if (t.kind == Token::Kind::Open) stack.push_back(t.color);
        else stack.pop_back();
    }
    return runs;
}

}  // namespace pz
