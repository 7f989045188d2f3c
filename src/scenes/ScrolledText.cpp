/*
 * Turns plain lines into a column of text that scrolls inside a clipped view, and reads such lines
 * from an asset file. The text is wrapped first, then the row heights are added up to size the
 * content, then the rows are placed from the top down, so measuring and placing must use the same
 * heights. Lines beginning with "# " become headings.
 */
#include "scenes/ScrolledText.h"

#include <algorithm>

#include "frame/ScrollerManager.h"
#include "platform/scene/ClipRect.h"
#include "platform/data/Files.h"
#include "platform/core/Log.h"
#include "platform/scene/ScrollRect.h"
#include "platform/services/System.h"
#include "platform/scene/UI.h"
#include "scenes/SceneParts.h"

namespace pz::parts {

namespace {

constexpr int kBodySize = 28, kHeadingSize = 34;
constexpr float kPad = 12;
// About how wide a letter of the body font is, for wrapping ahead of drawing.
constexpr float kLetterWidth = 0.52f;

// Counts characters rather than bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
// skipped, so an accented letter stored in two bytes counts once.
size_t Letters(const std::string& s) {
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string> Wrap(const std::string& paragraph, size_t perLine) {
    std::vector<std::string> out;
    std::string line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        // With perLine 10, "pizza dough" needs 5 + 1 + 5 = 11 and breaks in two. A word longer
        // than the limit is kept whole on a line of its own.
        if (!line.empty() && Letters(line) + 1 + Letters(word) > perLine) {
            out.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : paragraph) {
        if (c == ' ') flushWord();
        else word += c;
    }
    flushWord();
    if (!line.empty()) out.push_back(line);
    return out;
}

Image* Catcher(const std::string& name, GameObject* parent, Vector2 size, Vector3 at) {
    // Invisible but catching the pointer, so a drag can begin between the letters too.
    Image* img = MakeImage(name, parent, "", size, at, true);
    img->sprite = Sprite();
    img->color = Color::clear();
    return img;
}

}  // namespace

GameObject* MakeScrolledText(const std::string& name, GameObject* parent, const std::vector<std::string>& lines,
                             Vector2 viewSize, Vector3 at) {
    struct Row { std::string text; bool heading; };
    std::vector<Row> rows;
    // A view 600 wide gives 576 / 14.56, so 39 letters a line, and 32 for the larger headings.
    const size_t perLine = size_t((viewSize.x - 2 * kPad) / (kBodySize * kLetterWidth));
    for (const std::string& raw : lines) {
        if (raw.empty()) continue;
        bool heading = raw.rfind("# ", 0) == 0;
        std::string text = heading ? raw.substr(2) : raw;
        if (heading && !rows.empty()) rows.push_back({"", false});  // a gap before each heading
        for (std::string& l : Wrap(text, heading ? perLine * kBodySize / kHeadingSize : perLine))
            rows.push_back({l, heading});
    }
    auto height = [](const Row& r) { return r.heading ? kHeadingSize * 1.4f : kBodySize * 1.35f; };
    float total = 2 * kPad;
    for (const Row& r : rows) total += height(r);

    GameObject* view = &Catcher(name, parent, viewSize, at)->gameObject();
    view->AddComponent<ClipRect>();
    auto* scroll = view->AddComponent<ScrollRect>();
    Vector2 size{viewSize.x, std::max(total, viewSize.y)};
    // Starts with the tops level: content 500 high in a view of 300 sits at -100, which puts its
    // top at 150, the view's own top edge.
    GameObject* content = &Catcher("Content", view, size, {0, (viewSize.y - size.y) * 0.5f, 0})->gameObject();
    content->AddComponent<ScrollerManager>();
    scroll->content = content;
    float top = kPad;
    for (const Row& r : rows) {
        float h = height(r);
        if (!r.text.empty()) {
            Text* t = MakeText(r.heading ? "Heading" : "Line", content, r.text, r.heading ? kHeadingSize : kBodySize,
                               {size.x - 2 * kPad, h}, PictureOffset(size, size.x / 2, top + h / 2),
                               r.heading ? "#e4473b" : kDarkText, r.heading);
            t->alignment = Text::Align::Left;
        }
        // Blank rows draw nothing but still take up their height.
        top += h;
    }
    return view;
}

std::vector<std::string> ReadAssetLines(const std::string& relativePath, const std::string& fallback) {
    std::string text, error;
    std::string path = Files::Join(Application::assetsPath(), relativePath);
    if (!Files::ReadAllText(path, text, error, 64 * 1024)) {
        Debug::LogWarning("Cannot read " + path + ": " + error + "; showing a short note instead");
        return {fallback};
    }
    std::vector<std::string> lines;
    size_t start = 0;
    // A final newline gives one more, empty line, and an empty file gives a single empty line;
    // MakeScrolledText skips both.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace pz::parts
