/*
 * Stores scene builders by name in an ordered map. Find returns a pointer into that map, so
 * registering a name again changes the builder behind it.
 */
#include "platform/core/SceneRegistry.h"

namespace pz {

void SceneRegistry::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

const SceneBuilder* SceneRegistry::Find(const std::string& name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& entry : builders_) out.push_back(entry.first);
    return out;
}

}  // namespace pz
