// Loads scenes from the registry, keeps the survivors' scene, and finds and clones objects across loaded
// scenes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneRegistry.h"

namespace engine {

class GameObject;
class Lifecycle;
class Scene;

// Progress of a background load; done on a later frame than the one that asked for it.
class AsyncSceneLoad {
  public:
    struct State {
        bool done = false;
        bool failed = false;
    };
    AsyncSceneLoad() = default;
    explicit AsyncSceneLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool isDone() const { return !state_ || state_->done; }
    bool failed() const { return !state_ || state_->failed; }
    float progress() const { return isDone() ? 1.0f : 0.0f; }

  private:
    std::shared_ptr<State> state_;
};

class SceneManager {
  public:
    SceneManager(Lifecycle& lifecycle, SceneRegistry& registry);
    ~SceneManager();

    // An empty, loaded scene (tests, tools); it becomes the active scene when there is none.
    Scene& createScene(std::string name);

    // Replaces the loaded scenes (not the survivors) with the registered one. Asked during a frame, it
    // happens at the end of that frame; outside a frame, at once. False (and an error line) when unknown.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    // The same, completed at the end of a later frame.
    AsyncSceneLoad LoadSceneAsync(int buildIndex);
    AsyncSceneLoad LoadSceneAsync(std::string_view name);
    bool ReloadActiveScene();

    Scene* activeScene() const { return active_; }
    // The scene of objects that survive scene loads.
    Scene& persistentScene() { return *persistent_; }
    std::vector<Scene*> loadedScenes() const;

    // The object (a root) and its subtree survive scene loads from now on.
    void KeepAcrossLoads(GameObject& object);

    // Active objects only, in scene order, depth first.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

    // A deep copy with components (references into the copied subtree follow the copy), placed under parent
    // with the original's local pose, or as a root of the active scene.
    GameObject& instantiate(const GameObject& original, GameObject* parent);

    // Used by the frame loop.
    void beginFrame(std::int64_t frame) {
        inFrame_ = true;
        frame_ = frame;
    }
    void endFrame();
    bool hasPendingLoad() const { return pending_.definition != nullptr; }
    // Destroys every scene, survivors included (shutdown).
    void unloadAll();

  private:
    struct PendingLoad {
        const SceneDefinition* definition = nullptr;
        std::int64_t notBeforeFrame = 0;
        std::shared_ptr<AsyncSceneLoad::State> state;
    };

    bool request(const SceneDefinition* definition, bool background,
                 std::shared_ptr<AsyncSceneLoad::State> state);
    AsyncSceneLoad requestAsync(const SceneDefinition* definition);
    template <class Match> GameObject* findFirst(Match match) const;
    void performLoad(const SceneDefinition& definition);
    void unloadScene(Scene& scene);

    Lifecycle& lifecycle_;
    SceneRegistry& registry_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    PendingLoad pending_;
    bool inFrame_ = false;
    std::int64_t frame_ = 0;
};

} // namespace engine
