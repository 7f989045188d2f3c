#include "script/TextNumbers.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <system_error>

namespace pz {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Text already checked to be digits with at most one point (and a leading
// minus): strtod and strtof round it as from_chars does, in the "C" locale the
// game never leaves, and every standard library has them. Out of range (too
// large, or so small it underflows) is refused.
template <typename T>
bool ReadCheckedDecimal(const std::string& text, T& out) {
    errno = 0;
    char* end = nullptr;
    T v;
    if constexpr (sizeof(T) == sizeof(float)) v = std::strtof(text.c_str(), &end);
    else v = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size()) return false;
    out = v;
    return true;
}

}  // namespace

bool ParseSeconds(const std::string& text, double& out) {
    // Digits with at most one point; from_chars alone would take a sign, "inf" or "nan".
    int digits = 0, points = 0;
    for (char c : text) {
        if (IsDigit(c)) ++digits;
        else if (c == '.') ++points;
        else return false;
    }
    if (digits == 0 || points > 1) return false;
    double v = 0;
    if (!ReadCheckedDecimal(text, v) || !(v <= kMostSeconds)) return false;
    out = v;
    return true;
}

bool ParseWholeNumber(const std::string& text, std::uint64_t max, std::uint64_t& out) {
    // from_chars would take nothing but digits anyway; "-1" must not wrap, "+3" is no number.
    if (text.empty()) return false;
    for (char c : text)
        if (!IsDigit(c)) return false;
    std::uint64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || v > max) return false;
    out = v;
    return true;
}

bool ParseSignedDecimal(const std::string& text, float limit, float& out) {
    size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    int digits = 0, points = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (IsDigit(text[i])) ++digits;
        else if (text[i] == '.') ++points;
        else return false;
    }
    if (digits == 0 || points > 1) return false;
    float v = 0;
    if (!ReadCheckedDecimal(text, v) || !(v >= -limit && v <= limit)) return false;
    out = v == 0 ? 0.0f : v;
    return true;
}

}  // namespace pz
