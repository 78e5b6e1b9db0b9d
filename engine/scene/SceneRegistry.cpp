/*
 * Keeps scene builders in a list and looks them up by linear search on build index or name,
 * answering null when nothing matches.
 */
#include "engine/scene/SceneRegistry.h"

#include "engine/core/Log.h"

namespace engine {

bool SceneRegistry::add(int buildIndex, std::string name, SceneBuilder build) {
    if (find(buildIndex) || find(name)) {
        Log::error("scene '" + name + "' (build index " + std::to_string(buildIndex) +
                   ") is already registered");
        return false;
    }
    scenes_.push_back({buildIndex, std::move(name), std::move(build)});
    return true;
}

// The pointer leads into the vector, so a later add or a clear can leave it dangling.
const SceneDefinition* SceneRegistry::find(int buildIndex) const {
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

const SceneDefinition* SceneRegistry::find(std::string_view name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

} // namespace engine
