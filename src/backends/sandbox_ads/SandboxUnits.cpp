/*
 * Decides how test ad units answer loads and shows, from settings parsed into a map keyed by unit
 * id. Configure fills the map and seeds the random generator; NextLoad then looks a unit up and
 * answers from its scripted sequence or from a draw against its fill rate. Each such load may move
 * the unit's place in its sequence or the shared generator on, so results depend on the order of
 * the loads.
 */
#include "backends/sandbox_ads/SandboxUnits.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "platform/ads/AdsConfig.h"
#include "platform/core/Log.h"

namespace pz::sandbox {

namespace {
// Every timing is bounded: an hour is far beyond any test's need.
constexpr double kMaxSeconds = 3600;

// Takes a code as a number or as a name. A missing key or an unknown name leaves `out` as it came
// in, so callers set the default first.
void ReadCode(const Json& section, const char* key, max::ErrorCode& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (it->is_number_integer()) {
        long long code = static_cast<long long>(out);
        AdsConfig::Read(section, key, code, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        out = static_cast<max::ErrorCode>(code);
        return;
    }
    if (it->is_string() && max::ErrorCodeFromName(it->get<std::string>(), out)) return;
    Debug::LogWarning(std::string("Ads configuration: '") + key + "' names no error code; keeping its default");
}

// Builds a local list and moves it out only when every item parsed, so a bad item leaves `out`
// untouched. "fill, fail" is a fill, then a failure with defaultError. A trailing comma is
// accepted, but the empty item in "fill,,fail" is refused.
bool ParseSequence(const std::string& text, max::ErrorCode defaultError, std::vector<UnitBehaviour::Outcome>& out) {
    std::vector<UnitBehaviour::Outcome> parsed;
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) {
        auto trim = [](std::string s) {
            auto b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
            return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
        };
        item = trim(item);
        UnitBehaviour::Outcome o;
        if (item == "fill") {
            o.fill = true;
        } else if (item.rfind("fail", 0) == 0) {
            o.fill = false;
            o.error = defaultError;
            if (item.size() > 4) {
                // After "fail" only a colon may follow, so "failed" is refused; blanks around the
                // code's name are trimmed.
                if (item[4] != ':' || !max::ErrorCodeFromName(trim(item.substr(5)), o.error)) return false;
            }
        } else {
            return false;
        }
        parsed.push_back(o);
    }
    if (parsed.empty()) return false;
    out = std::move(parsed);
    return true;
}
}  // namespace

SandboxUnits::SandboxUnits() : random_(kDefaultSeed) {}

void SandboxUnits::Configure(const Json& s) {
    AdsConfig::Read(s, "admobInitSeconds", admobInitSeconds, 0, kMaxSeconds);
    AdsConfig::Read(s, "maxInitSeconds", maxInitSeconds, 0, kMaxSeconds);
    AdsConfig::Read(s, "viewRetrySeconds", viewRetrySeconds, 0, kMaxSeconds);
    AdsConfig::Read(s, "rewardedSeconds", rewardedSeconds, 0, kMaxSeconds);
    AdsConfig::Read(s, "unknownUnitLatency", unknownUnitLatency, 0, kMaxSeconds);
    ReadCode(s, "unknownUnitError", unknownUnitError);
    long long seed = kDefaultSeed;
    AdsConfig::Read(s, "seed", seed, 0, std::numeric_limits<uint32_t>::max());
    // Seeding anew restarts the draws: the same settings and the same order of loads give the same
    // fills.
    random_.seed(static_cast<std::mt19937::result_type>(seed));

    const Json& units = AdsConfig::Section(s, "units");
    for (auto it = units.begin(); it != units.end(); ++it) {
        if (!it->is_object()) {
            Debug::LogWarning("Ads configuration: test unit '" + it.key() + "' is not an object; skipped");
            continue;
        }
        UnitBehaviour b;
        AdsConfig::Read(*it, "latency", b.latency, 0, kMaxSeconds);
        AdsConfig::Read(*it, "fillRate", b.fillRate, 0, 1);
        AdsConfig::Read(*it, "showFails", b.showFails);
        // Must come before the sequence is parsed: a bare "fail" there copies this code.
        ReadCode(*it, "error", b.error);
        std::string sequence;
        AdsConfig::Read(*it, "sequence", sequence);
        if (!sequence.empty() && !ParseSequence(sequence, b.error, b.sequence))
            Debug::LogWarning("Ads configuration: the sequence of test unit '" + it.key() +
                              "' is not of the form fill,fail,fail:CODE; using its fill rate");
        // Replaces an earlier entry whole, so its sequence starts over. Units that a later section
        // doesn't list stay as they were.
        units_[it.key()] = std::move(b);
    }
}

// The length test stops head and tail from sharing an underscore: "ENTER_HERE" has 10 characters,
// fewer than 6 + 5, and is no placeholder.
bool SandboxUnits::IsPlaceholder(const std::string& id) {
    const std::string head = "ENTER_", tail = "_HERE";
    return id.size() >= head.size() + tail.size() && id.compare(0, head.size(), head) == 0 &&
           id.compare(id.size() - tail.size(), tail.size(), tail) == 0;
}

LoadResult SandboxUnits::NextLoad(const std::string& unitId) {
    auto it = units_.find(unitId);
    // A placeholder fails even when the settings list it as a unit.
    if (unitId.empty() || IsPlaceholder(unitId) || it == units_.end())
        return {false, unknownUnitError, unknownUnitLatency};
    UnitBehaviour& u = it->second;
    LoadResult r;
    r.latency = u.latency;
    if (!u.sequence.empty()) {
        // For "fail,fill" `next` runs 0, 1, 2 and stays at 2, while the index runs 0, 1, 1, so the
        // last entry repeats.
        const auto& o = u.sequence[std::min(u.next, u.sequence.size() - 1)];
        if (u.next < u.sequence.size()) u.next++;
        r.fill = o.fill;
        r.error = o.error;
        return r;
    }
    // Rates of 0 and 1 take no draw, so such units don't shift the results of the others.
    r.fill = u.fillRate >= 1.0 || (u.fillRate > 0.0 && Roll() < u.fillRate);
    r.error = u.error;
    return r;
}

// A number in [0, 1) from two raw 32-bit draws, made here rather than by the
// standard library's distribution (which differs between libraries), the way
// libstdc++ makes it, so every build fills the same loads from one seed.
double SandboxUnits::Roll() {
    // Separate initialisers fix which draw is the low word; inside one expression the order would
    // be open.
    double low = double(uint32_t(random_())), high = double(uint32_t(random_()));
    double r = (low + high * 4294967296.0) / 18446744073709551616.0;
    // Rounding to double can turn the largest draws into exactly 1.0, which would break the
    // half-open range.
    return r < 1.0 ? r : std::nextafter(1.0, 0.0);
}

bool SandboxUnits::ShowFails(const std::string& unitId) const {
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.showFails;
}

}  // namespace pz::sandbox
