#include "promotion/PromotionSettings.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/services/System.h"

namespace pz {

namespace {

std::unique_ptr<PromotionSettings>& Slot() {
    static std::unique_ptr<PromotionSettings> s;
    return s;
}
std::string& BaseOverride() {
    static std::string base;
    return base;
}

constexpr size_t kMaxFile = 64 * 1024;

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

void ReadLimits(const Json& j, const char* prefix, HttpLimits& l, const std::string& path) {
    auto positive = [](const Json& v) { return v.is_number() && v.get<double>() > 0; };
    auto count = [](const Json& v) { return v.is_number_unsigned() && v.get<unsigned long long>() > 0; };
    std::string p = prefix;
    Read(j, (p + "ConnectTimeoutSeconds").c_str(), l.connectTimeoutSeconds, path, positive);
    Read(j, (p + "OverallTimeoutSeconds").c_str(), l.overallTimeoutSeconds, path, positive);
    Read(j, (p + "MaxBytes").c_str(), l.maxBodyBytes, path, count);
}

}  // namespace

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
    if (!Files::ReadAllText(path, text, error) || text.size() > kMaxFile) {
        Debug::LogWarning("Promotion settings " + path + " could not be read (" +
                          (error.empty() ? "larger than 64 KiB" : error) + "); using the built-in defaults");
        return s;
    }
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
        if (!BaseOverride().empty()) s->baseUrl = BaseOverride();
    }
    return *s;
}

void PromotionSettings::OverrideBase(const std::string& url) {
    BaseOverride() = WithSlash(url);
    if (Slot()) Slot()->baseUrl = BaseOverride();
}

void PromotionSettings::ResetForTests() {
    Slot().reset();
    BaseOverride().clear();
}

}  // namespace pz
