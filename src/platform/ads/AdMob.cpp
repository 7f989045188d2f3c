#include "platform/ads/AdMob.h"

namespace pz::admob {

namespace {
struct NamedPosition {
    AdPosition position;
    const char* name;
};
constexpr NamedPosition kPositions[] = {
    {AdPosition::Top, "Top"},           {AdPosition::Bottom, "Bottom"},
    {AdPosition::TopLeft, "TopLeft"},   {AdPosition::TopRight, "TopRight"},
    {AdPosition::BottomLeft, "BottomLeft"}, {AdPosition::BottomRight, "BottomRight"},
    {AdPosition::Center, "Center"},
};
}  // namespace

const char* AdPositionName(AdPosition p) {
    for (const auto& n : kPositions)
        if (n.position == p) return n.name;
    return "Top";
}

bool AdPositionFromName(const std::string& name, AdPosition& out) {
    for (const auto& n : kPositions)
        if (name == n.name) { out = n.position; return true; }
    return false;
}

}  // namespace pz::admob
