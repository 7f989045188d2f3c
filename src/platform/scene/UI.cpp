/*
 * Works out a graphic's canvas rectangle, runs a button's listeners, and edits an input field's
 * UTF-8 text by whole characters, reporting the result through onValueChanged.
 */
#include "platform/scene/UI.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace pz {

Rect Graphic::canvasRect() const {
    // Canvas objects sit at the origin, so a world position is a canvas point.
    Vector3 p = gameObject().position();
    Vector3 s = gameObject().lossyScale();
    // A mirrored object has a negative scale; fabs keeps its width and height positive.
    return {{p.x, p.y}, {size.x * std::fabs(s.x), size.y * std::fabs(s.y)}};
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    auto copy = listeners_;  // a listener may change the list
    // A listener may destroy this button; the reference then tests false and the remaining
    // listeners are skipped.
    Ref<Button> self(this);
    for (auto& fn : copy) {
        if (!self) return;
        fn();
    }
}

void InputField::Type(const std::string& utf8) {
    if (!interactable) return;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = utf8[i];
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (c < 0x20) { i += 1; continue; }  // no control characters
        if (characterLimit > 0) {
            size_t count = 0;
            // Continuation bytes (10xxxxxx) are not counted, so a two-byte letter uses up one
            // place of the limit.
            for (unsigned char t : text) count += (t & 0xC0) != 0x80;
            if (int(count) >= characterLimit) break;
        }
        text += utf8.substr(i, len);
        i += len;
    }
    if (onValueChanged) onValueChanged(text);
}

void InputField::Backspace() {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
    if (onValueChanged) onValueChanged(text);
}

}  // namespace pz
