#pragma once
#include <string>

namespace pz {

class GameObject;
class Text;

// The label an object shows: its own Text, else the first Text among its
// children (a button's caption), inactive ones included; none when it has none.
Text* LabelOf(const GameObject& go);

// One line about an object, fields it lacks left out, e.g.
//   Canvas/Title active=1 pos=(0,200,0) scale=(1,1,1) text="Hi" fill=1 color=#ffffffff interactable=1
// active is whether it is active in the hierarchy; pos and scale are world
// values rounded to 2 decimals; text is quoted with \" \\ \n escapes; fill is an
// Image's fill amount; color is #rrggbbaa of its Graphic or SpriteRenderer;
// interactable is its Button's or InputField's flag.
std::string DescribeObject(const GameObject& go);

// Text quoted for a one-line report: "…" with \" \\ \n \t and \xNN escapes.
std::string QuoteText(const std::string& text);

}  // namespace pz
