/*
 * Switches each copy on or off to match the laid piece at the same index.
 */
#include "pizza/ToppingCopy.h"

#include "platform/core/Log.h"

namespace pz {

void ToppingCopy::Copy() {
    if (laid.size() != copies.size())
        Debug::LogWarning("ToppingCopy on '" + gameObject().name + "': " + std::to_string(laid.size()) + " pieces and " +
                          std::to_string(copies.size()) + " copies; the extra ones stay hidden");
    for (size_t i = 0; i < copies.size(); ++i) {
        GameObject* copy = copies[i].get();
        if (!copy) continue;
        // With 3 pieces and 5 copies, indexes 3 and 4 have no piece, so those two copies are
        // switched off.
        GameObject* piece = i < laid.size() ? laid[i].get() : nullptr;
        copy->SetActive(piece && piece->activeSelf());
    }
}

int ToppingCopy::shown() const {
    int n = 0;
    for (const auto& c : copies)
        if (c && c->activeSelf()) n++;
    return n;
}

}  // namespace pz
