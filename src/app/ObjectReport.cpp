/*
 * Turns a game object into one line of text for reports. DescribeObject starts with the object's
 * path and adds a field for each component it finds, while the small helpers format numbers,
 * vectors, colours and quoted text. Nothing is kept between calls.
 */
#include "app/ObjectReport.h"

#include "script/InputEcho.h"
#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz {

namespace {

std::string Number(float v) {
    double r = std::round(double(v) * 100.0) / 100.0;
    // A small negative such as -0.001 rounds to -0.0, which equals 0, so this stores a plain zero.
    if (r == 0) r = 0;  // no "-0"
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", r);
    // "%.2f" writes a point for finite values, so stripping zeros stops there: 10.00 becomes "10."
    // and then "10", never "1".
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Appended piece by piece: gcc 12 sees an overflow that cannot happen in "(" + std::string.
std::string Triple(Vector3 v) {
    std::string s(1, '(');
    s.append(Number(v.x)).append(1, ',').append(Number(v.y)).append(1, ',').append(Number(v.z)).append(1, ')');
    return s;
}

std::string Hex(Color c) {
    // Clamping first keeps each channel to two hex digits; 0.5 gives 127.5, rounds to 128 and
    // prints as 80.
    auto byte = [](float f) { return int(std::lround(Clamp01(f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

}  // namespace

Text* LabelOf(const GameObject& go) {
    if (auto* t = go.GetComponent<Text>()) return t;
    return go.GetComponentInChildren<Text>(true);
}

std::string QuoteText(const std::string& text) {
    std::string out = "\"";
    // Read as unsigned so that UTF-8 bytes from 0x80 up don't turn negative.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        AppendEscaped(out, c);
    }
    return out + "\"";
}

std::string DescribeObject(const GameObject& go) {
    std::string line = PathOf(go);
    line += " active=" + std::string(go.activeInHierarchy() ? "1" : "0");
    line += " pos=" + Triple(go.position());
    line += " scale=" + Triple(go.lossyScale());
    if (Text* t = LabelOf(go)) line += " text=" + QuoteText(t->text);
    if (auto* img = go.GetComponent<Image>()) line += " fill=" + Number(img->fillAmount());
    // A Graphic's colour wins when the object also has a SpriteRenderer.
    if (auto* g = go.GetComponent<Graphic>()) line += " color=" + Hex(g->color);
    else if (auto* sr = go.GetComponent<SpriteRenderer>()) line += " color=" + Hex(sr->color);
    if (auto* b = go.GetComponent<Button>()) line += " interactable=" + std::string(b->interactable ? "1" : "0");
    else if (auto* f = go.GetComponent<InputField>()) line += " interactable=" + std::string(f->interactable ? "1" : "0");
    return line;
}

}  // namespace pz
