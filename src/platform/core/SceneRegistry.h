#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace pz {

// The scenes the game can load: a builder per name.
class SceneRegistry {
public:
    // A second registration under the same name replaces the first.
    void Register(const std::string& name, SceneBuilder builder);
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }
    // The builder for `name`, or none.
    const SceneBuilder* Find(const std::string& name) const;
    // Registered names, sorted.
    std::vector<std::string> names() const;

private:
    std::map<std::string, SceneBuilder> builders_;
};

}  // namespace pz
