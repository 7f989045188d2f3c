#include "platform/services/ResidentMemory.h"

#include "backends/web/WebHost.h"

namespace pz {

// The host's figure: Node's resident set, or in a page the wasm's own memory.
long ResidentMemoryKb() { return long(pizza_host_resident_kb()); }

}  // namespace pz
