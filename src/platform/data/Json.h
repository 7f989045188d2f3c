#pragma once
#include <nlohmann/json.hpp>

namespace pz {
// Ordered, so objects keep their members in the order they were written.
using Json = nlohmann::ordered_json;
}
