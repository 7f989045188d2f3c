/*
 * Converts the network's error codes and view positions to and from text by looking them up in two
 * constant tables. Error codes are open-ended, so a code outside its table travels as a decimal
 * number in both directions; positions are a closed set, and an unknown name is refused.
 */
#include "platform/ads/AppLovinMax.h"

#include <charconv>

#include "platform/core/NamedValues.h"

namespace pz::max {

namespace {
constexpr Named<ErrorCode> kCodes[] = {
    {ErrorCode::Unspecified, "Unspecified"},
    {ErrorCode::NoFill, "NoFill"},
    {ErrorCode::AdLoadFailed, "AdLoadFailed"},
    {ErrorCode::AdDisplayFailed, "AdDisplayFailed"},
    {ErrorCode::NetworkError, "NetworkError"},
    {ErrorCode::NetworkTimeout, "NetworkTimeout"},
    {ErrorCode::NoNetwork, "NoNetwork"},
    {ErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {ErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
    {ErrorCode::InvalidAdUnitId, "InvalidAdUnitId"},
};

constexpr Named<AdViewPosition> kPositions[] = {
    {AdViewPosition::TopLeft, "TopLeft"},         {AdViewPosition::TopCenter, "TopCenter"},
    {AdViewPosition::TopRight, "TopRight"},       {AdViewPosition::Centered, "Centered"},
    {AdViewPosition::CenterLeft, "CenterLeft"},   {AdViewPosition::CenterRight, "CenterRight"},
    {AdViewPosition::BottomLeft, "BottomLeft"},   {AdViewPosition::BottomCenter, "BottomCenter"},
    {AdViewPosition::BottomRight, "BottomRight"},
};
}  // namespace

std::string ErrorCodeName(ErrorCode code) {
    if (const char* name = NameIn(kCodes, code, nullptr)) return name;
    return std::to_string(static_cast<int>(code));
}

// Names are tried first, then the number. The whole text must be a decimal int: "-7" gives -7,
// while "7x", "+7", an empty string or a value too large for int returns false before the number
// is stored.
bool ErrorCodeFromName(const std::string& text, ErrorCode& out) {
    if (ValueIn(kCodes, text, out)) return true;
    int n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc() || ptr != end) return false;
    // The enum's underlying type is fixed as int, so a number with no enumerator is still a valid
    // value.
    out = static_cast<ErrorCode>(n);
    return true;
}

const char* AdViewPositionName(AdViewPosition p) { return NameIn(kPositions, p, "TopCenter"); }

bool AdViewPositionFromName(const std::string& name, AdViewPosition& out) { return ValueIn(kPositions, name, out); }

}  // namespace pz::max
