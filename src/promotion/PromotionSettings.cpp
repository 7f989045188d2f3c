/*
 * Turns the promotion's JSON file into one settings object kept for the process. Load starts from
 * the struct's defaults and lets a key replace its default only after a check of kind, and of
 * range for numbers, so a missing or broken file gives plain defaults and one bad value leaves the
 * others working. Current loads on first use; a base address given to OverrideBase is kept apart
 * from the object, so it wins over the file's whether it arrives before or after that load.
 */
#include "promotion/PromotionSettings.h"

#include <cstdio>
#include <memory>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/services/System.h"

namespace pz {

namespace {

std::unique_ptr<PromotionSettings>& Slot() {
    static ProcessState::Value<std::unique_ptr<PromotionSettings>> s;
    return *s;
}
std::string& BaseOverride() {
    static ProcessState::Value<std::string> base;
    return *base;
}

constexpr size_t kMaxFile = 64 * 1024;
// A list or an icon past this is no promotion; the default caps are 1 and 4 MiB.
constexpr size_t kMostBodyBytes = size_t(64) << 20;

// "%g" keeps the limits short in the log: 600.0 prints as 600, where std::to_string would give
// 600.000000.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
std::string Number(size_t v) { return std::to_string(v); }

// ok must accept only values that get<T>() can convert, because get throws on a type it cannot. An
// absent key returns silently; only a present but unfit one is logged.
template <class T, class Check>
void Read(const Json& j, const char* key, T& out, const std::string& path, Check ok) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!ok(*it)) {
        Debug::LogWarning("Promotion settings " + path + ": '" + key + "' has a value of the wrong kind; keeping its default");
        return;
    }
    out = it->get<T>();
}

// A number of the right kind outside its range keeps the default too: a cap
// past what size_t holds would switch it off, a timeout of 1e300 would wrap.
template <class T>
void ReadInRange(const Json& j, const std::string& key, T& out, T min, T max, const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return;
    bool integral = std::is_integral_v<T>;
    if (!it->is_number() || (integral && !it->is_number_integer())) {
        Debug::LogWarning("Promotion settings " + path + ": '" + key + "' has a value of the wrong kind; keeping its default");
        return;
    }
    // For integers the unsigned test comes first, so -1 is refused before a cast could turn it
    // into a huge value. The comparison is made in unsigned long long, before get<T>() narrows:
    // with a range of 1 to 64 MiB, 0 fails and 1048576 passes.
    bool fits;
    if constexpr (std::is_integral_v<T>)
        fits = it->is_number_unsigned() && it->get<unsigned long long>() >= (unsigned long long)min &&
               it->get<unsigned long long>() <= (unsigned long long)max;
    else
        fits = it->get<double>() >= min && it->get<double>() <= max;  // false for NaN too
    if (!fits) {
        Debug::LogWarning("Promotion settings " + path + ": '" + key + "' is out of range (" + Number(min) + " to " +
                          Number(max) + "); keeping its default");
        return;
    }
    out = it->get<T>();
}

// Each key is the prefix plus a fixed ending, so "icon" reads "iconMaxBytes".
void ReadLimits(const Json& j, const char* prefix, HttpLimits& l, const std::string& path) {
    std::string p = prefix;
    ReadInRange(j, p + "ConnectTimeoutSeconds", l.connectTimeoutSeconds, 0.001, 600.0, path);
    ReadInRange(j, p + "OverallTimeoutSeconds", l.overallTimeoutSeconds, 0.001, 3600.0, path);
    ReadInRange(j, p + "MaxBytes", l.maxBodyBytes, size_t(1), kMostBodyBytes, path);
}

}  // namespace

// An empty address stays empty instead of becoming "/", since Current takes an empty override to
// mean none.
std::string PromotionSettings::WithSlash(const std::string& url) {
    return !url.empty() && url.back() != '/' ? url + "/" : url;
}

PromotionSettings PromotionSettings::Load(const std::string& path) {
    PromotionSettings s;
    if (!Files::Exists(path)) {
        Debug::Log("Promotion settings: no " + path + "; using the built-in defaults");
        return s;
    }
    std::string text, error;
    if (!Files::ReadAllText(path, text, error, kMaxFile)) {
        Debug::LogWarning("Promotion settings " + path + " could not be read (" + error + "); using the built-in defaults");
        return s;
    }
    // With exceptions switched off, broken text comes back as a discarded value. A valid array or
    // bare number is refused as well, because the lookups below need an object.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogWarning("Promotion settings " + path + " is not a JSON object; using the built-in defaults");
        return s;
    }
    auto isText = [](const Json& v) { return v.is_string() && !v.get<std::string>().empty(); };
    auto isBool = [](const Json& v) { return v.is_boolean(); };
    Read(j, "baseUrl", s.baseUrl, path, isText);
    s.baseUrl = WithSlash(s.baseUrl);
    ReadLimits(j, "document", s.document, path);
    ReadLimits(j, "icon", s.icon, path);
    Read(j, "storeAppDetails", s.storeAppDetails, path, isText);
    Read(j, "grownUpGate", s.grownUpGate, path, isBool);
    return s;
}

PromotionSettings& PromotionSettings::Current() {
    auto& s = Slot();
    if (!s) {
        s = std::make_unique<PromotionSettings>(
            Load(Files::Join(Application::assetsPath(), "promotion/promotion.json")));
        // This has to follow Load, or the file's baseUrl would replace the override.
        if (!BaseOverride().empty()) s->baseUrl = BaseOverride();
    }
    return *s;
}

void PromotionSettings::OverrideBase(const std::string& url) {
    BaseOverride() = WithSlash(url);
    if (Slot()) Slot()->baseUrl = BaseOverride();
}

}  // namespace pz
