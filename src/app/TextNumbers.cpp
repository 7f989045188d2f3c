/*
 * Turns text into numbers and writes `out` only on success, so a caller's earlier value survives a
 * refusal.
 */
#include "app/TextNumbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace pz {

bool ParseSeconds(const std::string& text, double& out) {
    // strtod would skip leading blanks by itself.
    if (text.empty() || text[0] == ' ' || text[0] == '\t') return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    // strtod also reads "inf" and "nan".
    if (!std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

bool ParseWholeNumber(const std::string& text, std::uint64_t max, std::uint64_t& out) {
    // strtoull would wrap "-1" into a huge number: digits only.
    if (text.empty() || text.size() > 19) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // At most 19 digits get here, and 9999999999999999999 still fits 64 bits, so this cannot
    // overflow.
    std::uint64_t v = std::strtoull(text.c_str(), nullptr, 10);
    if (v > max) return false;
    out = v;
    return true;
}

}  // namespace pz
