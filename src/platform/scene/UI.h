#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/Rendering.h"

namespace pz {

// Root of a user interface. Its descendants are laid out in canvas pixels
// (origin at the middle of the screen, y up) whatever the camera does, and are
// drawn over the scene; a higher sorting order draws over a lower one.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

// Something drawn in a canvas with a rectangle of `size` around its object's
// position; `raycastTarget` makes it catch the pointer.
class Graphic : public Component {
public:
    Vector2 size{100, 100};
    Color color;
    bool raycastTarget = true;
    // The rectangle on the canvas, scale included.
    Rect canvasRect() const;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    Sprite sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    float fillAmount() const { return fill_; }
    void SetFillAmount(float v) { fill_ = Clamp01(v); }  // kept in 0..1

private:
    float fill_ = 1;
};

// A text label. Colour markup <color=#rrggbb>…</color> is drawn when richText.
class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 36;
    bool bold = false;
    bool richText = true;
    Align alignment = Align::Center;
};

// A clickable control. Listeners run in the order they were added; the press
// is over an Image on the same object or a child.
class Button : public Component {
public:
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    size_t listenerCount() const { return listeners_.size(); }
    void Click();  // as the pointer would: only when interactable
    bool interactable = true;
    bool pressed() const { return pressed_; }

private:
    friend class InputRouter;
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

// A one-line text entry. A press focuses it; typed text goes to the focused field.
class InputField : public Component {
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    bool isFocused() const { return focused_; }
    // Adds typed text (UTF-8); Backspace removes the last character.
    void Type(const std::string& utf8);
    void Backspace();

private:
    friend class InputRouter;
    bool focused_ = false;
};

}  // namespace pz
