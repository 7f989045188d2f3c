/*
 * Escapes, checks and shortens address text byte by byte, without resolving anything.
 */
#include "platform/services/WebLinks.h"

#include <cctype>

namespace pz {

std::string WebLinks::EncodeSegment(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    // ".." becomes "%2E%2E", while "a.b" keeps its dot.
    bool onlyDots = !text.empty() && text.find_first_not_of('.') == std::string::npos;
    std::string out;
    for (unsigned char c : text) {
        bool keep = std::isalnum(c) || c == '-' || c == '_' || c == '~' || (c == '.' && !onlyDots);
        // isalnum follows the locale and may accept bytes past ASCII; the second test has them
        // escaped all the same, so a UTF-8 é becomes %C3%A9.
        if (keep && c < 0x80) out += char(c);
        else { out += '%'; out += kHex[c >> 4]; out += kHex[c & 15]; }
    }
    return out;
}

bool WebLinks::IsOpenable(const std::string& url) {
    if (url.empty() || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    std::string lower;
    for (size_t i = 0; i < url.size() && i < 8; ++i) lower += char(std::tolower(static_cast<unsigned char>(url[i])));
    size_t rest;
    if (lower.rfind("https://", 0) == 0) rest = 8;
    else if (lower.rfind("http://", 0) == 0) rest = 7;
    else return false;
    if (rest >= url.size()) return false;
    char first = url[rest];
    // A delimiter right after the scheme means the host is empty.
    return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

std::string WebLinks::Printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s.substr(0, 200)) out += (c < 0x20 || c == 0x7f) ? '?' : char(c);
    return s.size() > 200 ? out + "..." : out;
}

}  // namespace pz
