#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace pz {

// The child's own pizza seen again: each copy is shown exactly when the piece
// it copies was laid, so the oven and the table show the toppings where the
// child put them.
class ToppingCopy : public Component {
public:
    std::vector<Ref<GameObject>> laid;    // the pieces on the topping board
    std::vector<Ref<GameObject>> copies;  // the same pieces elsewhere, in the same order

    void Copy();
    int shown() const;
};

}  // namespace pz
