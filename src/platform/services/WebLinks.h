#pragma once
#include <string>

namespace pz {

// Addresses built from outside data, and the ones the game may hand to the system.
class WebLinks {
public:
    // Every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) as %XX, so
    // the text stays one path segment or one query value whatever it holds
    // ("/", "?", "&", "#", spaces). A segment of dots alone is encoded too, so
    // "." and ".." cannot climb the path.
    static std::string EncodeSegment(const std::string& text);
    static std::string EncodeQueryValue(const std::string& text) { return EncodeSegment(text); }
    // Only http and https addresses with a host leave the game; no spaces or
    // control characters, at most 2048 bytes.
    static bool IsOpenable(const std::string& url);
    // An address as it may appear in the log: control characters replaced, cut at 200 bytes.
    static std::string Printable(const std::string& url);
};

}  // namespace pz
