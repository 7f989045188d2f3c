#include "platform/data/Sha256.h"

#include "backends/web/WebHost.h"

namespace pz {

// The host computes it synchronously (@noble/hashes): the save's digest is
// needed in the frame that writes the save.
std::string Sha256Hex(const std::string& text) {
    std::string out(64, '0');
    pizza_host_sha256_hex(text.data(), text.size(), out.data());
    return out;
}

}  // namespace pz
