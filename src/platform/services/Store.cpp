/*
 * Keeps one process-wide store pointer, not owned, null until Install sets it.
 */
#include "platform/services/Store.h"

namespace pz {

namespace {
IStore* gStore = nullptr;
}

void Stores::Install(IStore* store) { gStore = store; }
IStore* Stores::Current() { return gStore; }

}  // namespace pz
