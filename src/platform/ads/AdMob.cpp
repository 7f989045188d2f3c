/*
 * Converts banner positions to and from their names through one table, so both directions agree. A
 * new position needs a row here.
 */
#include "platform/ads/AdMob.h"

#include "platform/core/NamedValues.h"

namespace pz::admob {

namespace {
constexpr Named<AdPosition> kPositions[] = {
    {AdPosition::Top, "Top"},           {AdPosition::Bottom, "Bottom"},
    {AdPosition::TopLeft, "TopLeft"},   {AdPosition::TopRight, "TopRight"},
    {AdPosition::BottomLeft, "BottomLeft"}, {AdPosition::BottomRight, "BottomRight"},
    {AdPosition::Center, "Center"},
};
}  // namespace

// "Top" is the fallback for a value without a row.
const char* AdPositionName(AdPosition p) { return NameIn(kPositions, p, "Top"); }

bool AdPositionFromName(const std::string& name, AdPosition& out) { return ValueIn(kPositions, name, out); }

}  // namespace pz::admob
