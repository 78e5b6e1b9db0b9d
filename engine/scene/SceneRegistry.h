// The scenes the game can load: an authored builder under a build index and a name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

struct SceneDefinition {
    int buildIndex;
    std::string name;
    SceneBuilder build;
};

class SceneRegistry {
  public:
    // Refuses (with an error line) a build index or name that is taken.
    bool add(int buildIndex, std::string name, SceneBuilder build);
    const SceneDefinition* find(int buildIndex) const;
    const SceneDefinition* find(std::string_view name) const;
    int count() const { return static_cast<int>(scenes_.size()); }
    void clear() { scenes_.clear(); }

  private:
    std::vector<SceneDefinition> scenes_;
};

} // namespace engine
