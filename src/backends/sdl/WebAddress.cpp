#include "backends/sdl/WebAddress.h"

#include <cctype>

namespace pz {

bool IsWebAddress(const std::string& url) {
    if (url.empty() || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    std::string lower;
    for (size_t i = 0; i < url.size() && i < 8; ++i) lower += char(std::tolower(static_cast<unsigned char>(url[i])));
    size_t rest;
    if (lower.rfind("https://", 0) == 0) rest = 8;
    else if (lower.rfind("http://", 0) == 0) rest = 7;
    else return false;
    // A host must follow: not empty, not starting with a path or a query.
    if (rest >= url.size()) return false;
    char first = url[rest];
    return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

}  // namespace pz
