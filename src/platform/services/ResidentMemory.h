#pragma once

namespace pz {

// The process's resident memory in kB, or -1 where the platform cannot tell.
// Natively /proc's count of resident pages; on the web the host's own figure.
long ResidentMemoryKb();

}  // namespace pz
