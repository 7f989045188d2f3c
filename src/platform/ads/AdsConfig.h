#pragma once
#include <string>

#include "platform/data/Json.h"

namespace pz {

// The ad settings file, assets/ads/ads.json: the manager's settings (section
// "manager") and the test networks' behaviour (section "sandbox"). A missing or
// malformed file costs one log line and leaves every setting at its default.
// Values are never written to the log: the file holds the MAX SDK key.
class AdsConfig {
public:
    static std::string PathIn(const std::string& assetsDir);
    // Reads the file once per path; later calls return the same object.
    static const Json& Load(const std::string& path);
    // Parses text; false with a reason (never quoting the text) when it is not a JSON object.
    static bool Parse(const std::string& text, Json& out, std::string& reason);

    // Typed reads of one setting: absent keeps `out`; a value of the wrong
    // kind keeps `out` and logs one line naming the key. Numbers come with the
    // range they must lie in (both ends included): outside it is one line
    // naming the key and the range, and `out` is kept.
    static const Json& Section(const Json& root, const char* name);
    static void Read(const Json& section, const char* key, std::string& out);
    static void Read(const Json& section, const char* key, bool& out);
    static void Read(const Json& section, const char* key, double& out, double min, double max);
    // A whole number; a fraction is of the wrong kind.
    static void Read(const Json& section, const char* key, long long& out, long long min, long long max);
};

}  // namespace pz
