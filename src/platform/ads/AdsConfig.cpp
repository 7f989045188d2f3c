/*
 * Loads the ads configuration and reads typed settings from it, falling back to defaults with a
 * warning when something is wrong. Load caches one tree per path, Section picks an object inside
 * it, and the Read overloads overwrite a caller's variable only with a value of the right kind and
 * range. Callers therefore put the default in the variable first.
 */
#include "platform/ads/AdsConfig.h"

#include <cstdio>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/data/Files.h"
#include "platform/data/JsonRead.h"

namespace pz {

namespace {
std::map<std::string, Json>& Loaded() {
    static ProcessState::Value<std::map<std::string, Json>> loaded;
    return *loaded;
}
// Far above any real configuration; a bigger file is refused unread.
constexpr size_t kMaxFileBytes = 256 * 1024;
// Static, because Section returns a reference that must outlive the call.
const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}
void WrongKind(const char* key) {
    Debug::LogWarning(std::string("Ads configuration: '") + key + "' has the wrong kind of value; keeping its default");
}
// The value itself is never written: it could be a secret set by mistake.
void OutOfRange(const char* key, const std::string& min, const std::string& max) {
    Debug::LogWarning(std::string("Ads configuration: '") + key + "' is out of range (" + min + " to " + max +
                      "); keeping its default");
}
std::string Number(double v) {
    char text[32];
    // "%g" keeps bounds short in the log: 0.5 prints as "0.5", where std::to_string would give
    // "0.500000".
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

std::string AdsConfig::PathIn(const std::string& assetsDir) { return Files::Join(Files::Join(assetsDir, "ads"), "ads.json"); }

bool AdsConfig::Parse(const std::string& text, Json& out, std::string& reason) {
    // The reader gives the place of a fault, never the text it read.
    Json j;
    std::string error;
    // The reader's message completes the sentence, as in "it is not valid JSON (at byte 7)".
    if (!ParseJson(text, j, error)) { reason = "it is " + error; return false; }
    if (!j.is_object()) { reason = "it is not a JSON object"; return false; }
    out = std::move(j);
    return true;
}

const Json& AdsConfig::Load(const std::string& path) {
    auto& loaded = Loaded();
    // Failures are cached as an empty object too, so a bad file is read and warned about once per
    // path; later edits to it are not seen while the entry remains.
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    Json root = Json::object();
    std::string text, error;
    if (!Files::ReadAllText(path, text, error, kMaxFileBytes)) {
        Debug::LogWarning("Ads configuration " + path + " could not be read (" + error + "); using the defaults");
    } else if (!Parse(text, root, error)) {
        Debug::LogWarning("Ads configuration " + path + " is malformed: " + error + "; using the defaults");
        root = Json::object();
    }
    // Map entries do not move when others are added, so the returned reference stays good while
    // its entry remains.
    return loaded.emplace(path, std::move(root)).first->second;
}


const Json& AdsConfig::Section(const Json& root, const char* name) {
    if (!root.is_object()) return EmptyObject();
    auto it = root.find(name);
    // A missing section is normal and stays silent; only one of the wrong kind is warned about.
    if (it == root.end()) return EmptyObject();
    if (!it->is_object()) { WrongKind(name); return EmptyObject(); }
    return *it;
}

void AdsConfig::Read(const Json& section, const char* key, std::string& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (it->is_string()) out = it->get<std::string>();
    else WrongKind(key);
}

void AdsConfig::Read(const Json& section, const char* key, bool& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    // No conversion: 1 or "true" counts as the wrong kind.
    if (it->is_boolean()) out = it->get<bool>();
    else WrongKind(key);
}

void AdsConfig::Read(const Json& section, const char* key, double& out, double min, double max) {
    auto it = section.find(key);
    if (it == section.end()) return;
    // Integers are accepted here as well, so 1 serves for 1.0.
    if (!it->is_number()) return WrongKind(key);
    double v = it->get<double>();
    if (v >= min && v <= max) out = v;  // false for NaN too
    else OutOfRange(key, Number(min), Number(max));
}

void AdsConfig::Read(const Json& section, const char* key, long long& out, long long min, long long max) {
    auto it = section.find(key);
    if (it == section.end()) return;
    // A number written as 2.0 is refused, since it is stored as a float.
    if (!it->is_number_integer()) return WrongKind(key);
    // A count beyond the signed range is out of range whatever the bounds.
    bool fits = !it->is_number_unsigned() || (max >= 0 && it->get<unsigned long long>() <= (unsigned long long)max);
    long long v = fits ? it->get<long long>() : 0;
    if (fits && v >= min && v <= max) out = v;
    else OutOfRange(key, std::to_string(min), std::to_string(max));
}

}  // namespace pz
