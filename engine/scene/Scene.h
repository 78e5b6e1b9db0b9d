// One loaded scene: its root objects, by build index and name.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // -1 for scenes that are not in the registry (the survivors' scene, test scenes).
    int buildIndex() const { return buildIndex_; }
    // False while its builder runs: lifecycle calls wait until the whole scene exists.
    bool isLoaded() const { return loaded_; }

    // A new object, active, at the origin; under parent when given (which must be in this scene).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);

    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* root(int index) const { return roots_[index].get(); }
    std::vector<GameObject*> roots() const;

  private:
    friend class GameObject;
    friend class SceneManager;

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
