#include "platform/ads/AppLovinMax.h"

#include <charconv>
#include <iterator>

namespace pz::max {

namespace {
struct NamedCode {
    ErrorCode code;
    const char* name;
};
constexpr NamedCode kCodes[] = {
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

struct NamedPosition {
    AdViewPosition position;
    const char* name;
};
constexpr NamedPosition kPositions[] = {
    {AdViewPosition::TopLeft, "TopLeft"},         {AdViewPosition::TopCenter, "TopCenter"},
    {AdViewPosition::TopRight, "TopRight"},       {AdViewPosition::Centered, "Centered"},
    {AdViewPosition::CenterLeft, "CenterLeft"},   {AdViewPosition::CenterRight, "CenterRight"},
    {AdViewPosition::BottomLeft, "BottomLeft"},   {AdViewPosition::BottomCenter, "BottomCenter"},
    {AdViewPosition::BottomRight, "BottomRight"},
};
}  // namespace

std::string ErrorCodeName(ErrorCode code) {
    for (const auto& c : kCodes)
        if (c.code == code) return c.name;
    return std::to_string(static_cast<int>(code));
}

bool ErrorCodeFromName(const std::string& text, ErrorCode& out) {
    for (const auto& c : kCodes)
        if (text == c.name) { out = c.code; return true; }
    int n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc() || ptr != end) return false;
    out = static_cast<ErrorCode>(n);
    return true;
}

const char* AdViewPositionName(AdViewPosition p) {
    for (const auto& n : kPositions)
        if (n.position == p) return n.name;
    return "TopCenter";
}

bool AdViewPositionFromName(const std::string& name, AdViewPosition& out) {
    for (const auto& n : kPositions)
        if (name == n.name) { out = n.position; return true; }
    return false;
}

}  // namespace pz::max
