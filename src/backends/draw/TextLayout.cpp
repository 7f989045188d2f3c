/*
 * Breaks runs of text into lines by greedy filling: a word joins the current line if it fits, else
 * it starts a new one. Chunks cuts the runs into words, spaces and breaks without regard to run
 * borders, LayoutText decides where each chunk goes, and LineBuilder places the pieces and keeps
 * their positions and widths in step. The result has at least one line, even for empty input.
 */
#include "backends/draw/TextLayout.h"

namespace pz {

namespace {

// Reads the sequence length from the lead byte: 0xC3 shifted right by 5 is 6, so 2 bytes. A stray
// continuation byte counts as 1, so a caller stepping by the result moves forward on malformed
// text too.
size_t Utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 6) return 2;
    if ((c >> 4) == 14) return 3;
    if ((c >> 3) == 30) return 4;
    return 1;
}

// A word or a stretch of spaces, possibly spread over several runs.
struct Fragment {
    size_t run;
    std::string text;
};
// "foo" ending run 0 and "bar" opening run 1 form one Word with two parts, so a change of run
// inside a word is no place to wrap.
struct Chunk {
    enum class Kind { Word, Space, Break } kind;
    std::vector<Fragment> parts;
};

std::vector<Chunk> Chunks(const std::vector<TextRun>& runs) {
    std::vector<Chunk> out;
    // Testing single bytes cannot split a UTF-8 character, since the bytes of a multi-byte one are
    // all 0x80 or above.
    auto kindOf = [](char c) {
        return c == '\n' ? Chunk::Kind::Break : (c == ' ' || c == '\t') ? Chunk::Kind::Space : Chunk::Kind::Word;
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        for (size_t i = 0; i < t.size();) {
            Chunk::Kind k = kindOf(t[i]);
            size_t j = i + 1;
            // Each newline is a chunk of its own, so two in a row leave an empty line between
            // them.
            if (k != Chunk::Kind::Break)
                while (j < t.size() && kindOf(t[j]) == k) ++j;
            std::string piece = k == Chunk::Kind::Break ? std::string() : t.substr(i, j - i);
            if (k == Chunk::Kind::Space)
                for (char& c : piece) c = ' ';
            if (k != Chunk::Kind::Break && !out.empty() && out.back().kind == k) {
                auto& parts = out.back().parts;
                if (parts.back().run == r) parts.back().text += piece;
                else parts.push_back({r, piece});
            } else {
                out.push_back({k, {{r, piece}}});
            }
            i = j;
        }
    }
    return out;
}

class LineBuilder {
public:
    // Starting with one line keeps lines_.back() valid throughout. The measure function is held by
    // reference and must outlive the builder.
    LineBuilder(int maxWidth, const MeasureText& m) : max_(maxWidth), measure_(m) { lines_.emplace_back(); }

    int Width(const std::vector<Fragment>& parts) const {
        int w = 0;
        for (auto& p : parts) w += measure_(p.text);
        return w;
    }
    bool Empty() const { return lines_.back().pieces.empty(); }
    int LineWidth() const { return lines_.back().width; }
    void Append(const Fragment& f) {
        if (f.text.empty()) return;
        auto& line = lines_.back();
        if (!line.pieces.empty() && line.pieces.back().run == f.run) {
            auto& last = line.pieces.back();
            last.text += f.text;
            // The joined text is measured as a whole, because a font may draw it at a width other
            // than the sum of its parts.
            last.width = measure_(last.text);
        } else {
            line.pieces.push_back({f.run, f.text, 0, measure_(f.text)});
        }
        Reflow();
    }
    void NewLine() { lines_.emplace_back(); }
    // A word too wide for any line, one character at a time.
    void AppendBroken(const std::vector<Fragment>& parts) {
        for (const auto& p : parts)
            for (size_t i = 0; i < p.text.size();) {
                size_t n = Utf8Length(static_cast<unsigned char>(p.text[i]));
                Fragment ch{p.run, p.text.substr(i, n)};
                // The Empty() test puts at least one character on each line, so a character wider
                // than max_ does not leave blank lines behind.
                if (!Empty() && LineWidth() + measure_(ch.text) > max_) NewLine();
                Append(ch);
                i += n;
            }
    }
    std::vector<LayoutLine> Take() { return std::move(lines_); }

private:
    void Reflow() {
        auto& line = lines_.back();
        int x = 0;
        for (auto& p : line.pieces) { p.x = x; x += p.width; }
        line.width = x;
    }
    int max_;
    const MeasureText& measure_;
    std::vector<LayoutLine> lines_;
};

}  // namespace

std::vector<LayoutLine> LayoutText(const std::vector<TextRun>& runs, int maxWidth, const MeasureText& measure) {
    LineBuilder b(maxWidth, measure);
    bool wrap = maxWidth > 0;
    bool softWrapped = false;      // the current line began at a wrap
    std::vector<Fragment> spaces;  // waiting to see whether the next word fits
    for (const Chunk& c : Chunks(runs)) {
        switch (c.kind) {
            case Chunk::Kind::Break:
                // Spaces waiting before a newline are dropped; when wrapping, so are those left at
                // the end of the text.
                spaces.clear();
                b.NewLine();
                softWrapped = false;
                break;
            case Chunk::Kind::Space:
                // Chunks merges neighbouring spaces, so this overwrites nothing still waiting.
                spaces = c.parts;
                if (!wrap) { for (auto& f : spaces) b.Append(f); spaces.clear(); }
                break;
            case Chunk::Kind::Word: {
                if (!wrap) { for (auto& f : c.parts) b.Append(f); break; }
                int w = b.Width(c.parts);
                // At maxWidth 100, a line of 60, a space of 10 and a word of 40 make 110, so the
                // word moves to a new line and the space is dropped.
                if (!b.Empty() && b.LineWidth() + b.Width(spaces) + w > maxWidth) {
                    b.NewLine();
                    softWrapped = true;
                }
                // Spaces between words, and those that open a paragraph, stay; those at a wrap go.
                if (!b.Empty() || !softWrapped)
                    for (auto& f : spaces) b.Append(f);
                spaces.clear();
                // Just after a wrap LineWidth() is 0, so there this breaks up a word wider than a
                // whole line.
                if (b.LineWidth() + w > maxWidth) b.AppendBroken(c.parts);
                else for (auto& f : c.parts) b.Append(f);
                break;
            }
        }
    }
    return b.Take();
}

}  // namespace pz
