/*
 * Reads the size an SVG was drawn at and rewrites its root tag for a chosen pixel size, working on
 * the text alone without an XML library. FindRoot locates the root tag and splits it into
 * attributes; ViewBox and Length turn attribute values into numbers, a usable viewBox taking
 * precedence over width and height. ResizeSvg is the full-height case of ResizeSvgRows, which
 * builds a new root tag and copies the text around it unchanged. On failure the functions return
 * false and leave their output arguments untouched.
 */
#include "backends/draw/SvgSizing.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pz {

namespace {

struct Attribute {
    std::string name, value;
};

// The offsets point into the source text, so a new tag can be spliced in between them. Attributes
// keep their source order and raw text; entities are not decoded, so a value can be written back
// as it stood.
struct RootTag {
    size_t begin = 0, end = 0;  // "<svg" … ">" inclusive
    std::vector<Attribute> attributes;
    bool selfClosing = false;
};

// Finds the root element, skipping the XML declaration, comments and doctype.
bool FindRoot(const std::string& s, RootTag& tag) {
    size_t i = 0;
    while ((i = s.find('<', i)) != std::string::npos) {
        if (s.compare(i, 4, "<!--") == 0) {
            size_t e = s.find("-->", i + 4);
            if (e == std::string::npos) return false;
            i = e + 3;
            continue;
        }
        if (s.compare(i, 2, "<?") == 0 || s.compare(i, 2, "<!") == 0) {
            size_t e = s.find('>', i);
            if (e == std::string::npos) return false;
            i = e + 1;
            continue;
        }
        break;
    }
    if (i == std::string::npos || s.compare(i, 4, "<svg") != 0) return false;
    // The name has to end after these four characters, so a longer name that merely starts with
    // svg is refused.
    if (i + 4 < s.size() && !std::isspace(static_cast<unsigned char>(s[i + 4])) && s[i + 4] != '>' && s[i + 4] != '/')
        return false;
    tag.begin = i;
    size_t p = i + 4;
    for (;;) {
        while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
        if (p >= s.size()) return false;
        if (s[p] == '>') { tag.end = p; return true; }
        if (s[p] == '/' && p + 1 < s.size() && s[p + 1] == '>') { tag.selfClosing = true; tag.end = p + 1; return true; }
        size_t n = p;
        while (n < s.size() && !std::isspace(static_cast<unsigned char>(s[n])) && s[n] != '=' && s[n] != '>' &&
               s[n] != '/')
            ++n;
        // An empty name, as from a stray '=' or a '/' that does not close the tag, would leave p
        // in place and loop for ever.
        if (n == p) return false;
        Attribute a{s.substr(p, n - p), ""};
        p = n;
        while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
        if (p < s.size() && s[p] == '=') {
            ++p;
            while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
            if (p >= s.size() || (s[p] != '"' && s[p] != '\'')) return false;
            char q = s[p];
            // Searching for the quote that opened the value lets it hold the other quote, '>' or
            // '/' without ending the tag.
            size_t close = s.find(q, p + 1);
            if (close == std::string::npos) return false;
            a.value = s.substr(p + 1, close - p - 1);
            p = close + 1;
        }
        tag.attributes.push_back(std::move(a));
    }
}

const std::string* Find(const RootTag& t, const char* name) {
    for (auto& a : t.attributes)
        if (a.name == name) return &a.value;
    return nullptr;
}

// A plain length ("120", "120px", "120.5"); percentages and other units are no size.
bool Length(const std::string* v, float& out) {
    if (!v) return false;
    const char* b = v->c_str();
    char* e = nullptr;
    double d = std::strtod(b, &e);
    if (e == b) return false;
    std::string unit(e);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    if (!unit.empty() && unit != "px") return false;
    // Written as !(d > 0) so that NaN, which strtod can return, is refused along with zero and
    // negatives; the upper bound also stops infinity.
    if (!(d > 0) || d > 1e6) return false;
    out = float(d);
    return true;
}

// x, y, width and height of a viewBox.
bool ViewBox(const std::string* v, double (&n)[4]) {
    if (!v) return false;
    const char* p = v->c_str();
    // Numbers may be separated by blanks, commas or both. A false return can leave n partly
    // filled, so callers must not use it then.
    for (double& x : n) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
        char* e = nullptr;
        x = std::strtod(p, &e);
        if (e == p) return false;
        p = e;
    }
    return n[2] > 0 && n[3] > 0 && n[2] <= 1e6 && n[3] <= 1e6;
}

}  // namespace

bool ReadSvgSize(const std::string& svg, float& width, float& height) {
    RootTag t;
    if (!FindRoot(svg, t)) return false;
    double box[4];
    if (ViewBox(Find(t, "viewBox"), box)) {
        width = float(box[2]);
        height = float(box[3]);
        return true;
    }
    float w, h;
    if (Length(Find(t, "width"), w) && Length(Find(t, "height"), h)) {
        width = w;
        height = h;
        return true;
    }
    return false;
}

bool ResizeSvg(const std::string& svg, int width, int height, std::string& out) {
    return ResizeSvgRows(svg, width, height, 0, height, out);
}

bool ResizeSvgRows(const std::string& svg, int width, int height, int top, int rows, std::string& out) {
    RootTag t;
    // The band has to lie inside the picture, and a positive height is also needed as the divisor
    // of perRow.
    if (width <= 0 || height <= 0 || top < 0 || rows <= 0 || top + rows > height || !FindRoot(svg, t)) return false;
    std::string viewBox;
    double box[4];
    if (ViewBox(Find(t, "viewBox"), box)) {
        // Kept as written, so a full-height result carries the source's own text and not reprinted
        // numbers.
        viewBox = *Find(t, "viewBox");
    } else {
        float w, h;
        if (!Length(Find(t, "width"), w) || !Length(Find(t, "height"), h)) return false;
        viewBox = "0 0 " + std::to_string(w) + " " + std::to_string(h);
        // Parsing the string just built fills box for the band arithmetic below.
        ViewBox(&viewBox, box);
    }
    if (top != 0 || rows != height) {
        // The same mapping of the picture onto pixels, showing only these rows.
        double perRow = box[3] / height;
        char b[128];
        // With viewBox "0 0 100 50" and height 200 a row is 0.25 units, so top 50 and rows 100
        // give "0 12.5 100 25".
        std::snprintf(b, sizeof b, "%.9g %.9g %.9g %.9g", box[0], box[1] + top * perRow, box[2], rows * perRow);
        viewBox = b;
    }
    std::string tag = "<svg";
    for (auto& a : t.attributes) {
        // These four are written afresh below; copying the old ones too would repeat an attribute,
        // which XML forbids.
        if (a.name == "width" || a.name == "height" || a.name == "viewBox" || a.name == "preserveAspectRatio") continue;
        // A value containing a double quote was delimited by single quotes in the source, so it
        // holds none of those and can be wrapped in them again.
        char q = a.value.find('"') == std::string::npos ? '"' : '\'';
        tag += " " + a.name + "=" + q + a.value + q;
    }
    tag += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(rows) + "\"";
    tag += " viewBox=\"" + viewBox + "\" preserveAspectRatio=\"none\"";
    tag += t.selfClosing ? "/>" : ">";
    // This empties out before svg is copied, so the two must be different strings.
    out.clear();
    out.reserve(svg.size() + 64);
    out.append(svg, 0, t.begin);
    out += tag;
    out.append(svg, t.end + 1, std::string::npos);
    return true;
}

}  // namespace pz
