/*
 * Takes the second figure of /proc/self/statm, the resident pages, and scales it by the page size:
 * 1000 pages of 4096 bytes give 4000 kB.
 */
#include "platform/services/ResidentMemory.h"

#include <unistd.h>

#include <sstream>
#include <string>

#include "platform/data/Files.h"

namespace pz {

long ResidentMemoryKb() {
    std::string text, error;
    if (!Files::ReadAllText("/proc/self/statm", text, error, 4096)) return -1;
    std::istringstream statm(text);
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return -1;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace pz
