/*
 * Hashes the bytes in one OpenSSL call, then writes each digest byte as two digits, high half
 * first: 0xA7 becomes "a7".
 */
#include "platform/data/Sha256.h"

#include <openssl/evp.h>

namespace pz {

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), digest, &len, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned i = 0; i < len; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

}  // namespace pz
