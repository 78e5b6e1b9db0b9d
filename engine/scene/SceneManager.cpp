/*
 * Loads, unloads and searches scenes, and clones objects into them. A load request goes through
 * request, which either performs it at once or keeps it as the single pending load for endFrame to
 * carry out. performLoad unloads everything in scenes_, builds the new scene with its lifecycle
 * held back, then marks it loaded and activates its roots. The persistent scene is kept outside
 * scenes_, so objects moved there by KeepAcrossLoads survive until unloadAll.
 */
#include "engine/scene/SceneManager.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneManager::SceneManager(Lifecycle& lifecycle, SceneRegistry& registry)
    : lifecycle_(lifecycle), registry_(registry),
      persistent_(std::make_unique<Scene>("KeepAcrossLoads", -1)) {
    // This scene never goes through performLoad, so it is marked loaded here; otherwise its
    // objects would not count as live.
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() { unloadAll(); }

// The scene counts as loaded at once, so components added to its active objects get their hooks
// immediately. With build index -1 it cannot be reloaded by ReloadActiveScene.
Scene& SceneManager::createScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), -1));
    scenes_.back()->loaded_ = true;
    if (!active_) active_ = scenes_.back().get();
    return *scenes_.back();
}

bool SceneManager::LoadScene(int buildIndex) {
    const SceneDefinition* def = registry_.find(buildIndex);
    if (!def) Log::error("no scene with build index " + std::to_string(buildIndex));
    return request(def, false, nullptr);
}

bool SceneManager::LoadScene(std::string_view name) {
    const SceneDefinition* def = registry_.find(name);
    if (!def) Log::error("no scene named '" + std::string(name) + "'");
    return request(def, false, nullptr);
}

AsyncSceneLoad SceneManager::LoadSceneAsync(int buildIndex) {
    const SceneDefinition* def = registry_.find(buildIndex);
    if (!def) Log::error("no scene with build index " + std::to_string(buildIndex));
    return requestAsync(def);
}

AsyncSceneLoad SceneManager::LoadSceneAsync(std::string_view name) {
    const SceneDefinition* def = registry_.find(name);
    if (!def) Log::error("no scene named '" + std::string(name) + "'");
    return requestAsync(def);
}

// The caller gets a handle even for an unknown scene; its state is then already done and failed.
AsyncSceneLoad SceneManager::requestAsync(const SceneDefinition* def) {
    auto state = std::make_shared<AsyncSceneLoad::State>();
    request(def, true, state);
    return AsyncSceneLoad(state);
}

bool SceneManager::ReloadActiveScene() {
    if (!active_ || active_->buildIndex() < 0) {
        Log::error("the active scene is not a registered scene and cannot be reloaded");
        return false;
    }
    return LoadScene(active_->buildIndex());
}

bool SceneManager::request(const SceneDefinition* def, bool background,
                           std::shared_ptr<AsyncSceneLoad::State> state) {
    if (!def) {
        if (state) state->done = state->failed = true;
        return false;
    }
    // Only one load can wait. The newer request wins, and the handle of the replaced one ends as
    // done and failed, so nobody waits on it forever.
    if (pending_.definition) {
        Log::info("scene load '" + pending_.definition->name + "' replaced by '" + def->name + "'");
        if (pending_.state) pending_.state->done = pending_.state->failed = true;
    }
    // Between frames no behaviour is being walked, so a plain load can run at once. Within a frame
    // it must wait for endFrame, as it would destroy the objects whose hooks are running.
    if (!background && !inFrame_) {
        pending_ = {};
        performLoad(*def);
        if (state) state->done = true;
        return true;
    }
    // A background load requested in frame 10 gets 11 and so passes the endFrame check no earlier
    // than frame 11; a plain one gets 10 and runs at the end of the same frame.
    pending_ = {def, frame_ + (background ? 1 : 0), std::move(state)};
    return true;
}

void SceneManager::endFrame() {
    if (pending_.definition && frame_ >= pending_.notBeforeFrame) {
        // Moved out before loading, so that a request made by a hook during the load lands in an
        // empty pending_ and is not wiped afterwards.
        PendingLoad load = std::move(pending_);
        pending_ = {};
        performLoad(*load.definition);
        if (load.state) load.state->done = true;
    }
    // Cleared last, so that hooks run by the load still find the frame open and queue their own
    // requests instead of starting a load inside this one.
    inFrame_ = false;
}

void SceneManager::performLoad(const SceneDefinition& def) {
    Log::info("loading scene '" + def.name + "'");
    while (!scenes_.empty()) {
        unloadScene(*scenes_.back());
        scenes_.pop_back();
    }
    active_ = nullptr;
    scenes_.push_back(std::make_unique<Scene>(def.name, def.buildIndex));
    Scene& scene = *scenes_.back();
    active_ = &scene;
    try {
        def.build(scene);
    } catch (const std::exception& e) {
        // The scene stays active with whatever was built before the exception, and its objects are
        // activated as usual.
        Log::error("building scene '" + def.name + "' failed: " + e.what());
    }
    // Only now, with every object in place, do the lifecycle calls begin.
    scene.loaded_ = true;
    for (auto* root : scene.roots())
        if (root->isAlive() && root->activeSelf()) lifecycle_.objectActivated(*root);
}

void SceneManager::unloadScene(Scene& scene) {
    // loaded_ must stay true until the roots are gone: destroyNow asks isLive to decide whether
    // deactivation hooks are due.
    for (auto* root : scene.roots()) lifecycle_.destroyNow(*root);
    scene.loaded_ = false;
}

void SceneManager::unloadAll() {
    pending_ = {};
    while (!scenes_.empty()) {
        unloadScene(*scenes_.back());
        scenes_.pop_back();
    }
    active_ = nullptr;
    if (persistent_) {
        for (auto* root : persistent_->roots()) lifecycle_.destroyNow(*root);
    }
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->isLoaded()) out.push_back(s.get());
    // The persistent scene comes last, so findFirst prefers a match in an ordinary scene.
    out.push_back(persistent_.get());
    return out;
}

void SceneManager::KeepAcrossLoads(GameObject& object) {
    if (object.parent()) {
        Log::error("'" + object.name() + "' is not a root object; only roots survive scene loads");
        return;
    }
    if (&object.scene() == persistent_.get()) return;
    // Ownership moves from one root list to the other, and the subtree's scene_ pointers follow.
    // Activation does not change, so no hooks run.
    std::unique_ptr<GameObject> owned = object.detach();
    owned->setSceneRecursive(*persistent_);
    persistent_->roots_.push_back(std::move(owned));
}

namespace {
// Visits parents before children and stops as soon as visit returns true. An inactive object hides
// its whole subtree, so starting from a root, checking activeSelf is enough to reach only objects
// active in the hierarchy.
template <class F> bool walkActive(GameObject& object, F& visit) {
    if (!object.activeSelf()) return false;
    if (visit(object)) return true;
    for (int i = 0; i < object.childCount(); ++i)
        if (walkActive(*object.child(i), visit)) return true;
    return false;
}
} // namespace

template <class Match> GameObject* SceneManager::findFirst(Match match) const {
    GameObject* found = nullptr;
    auto visit = [&](GameObject& o) {
        if (!match(o)) return false;
        found = &o;
        return true;
    };
    for (Scene* s : loadedScenes())
        for (auto* root : s->roots())
            if (walkActive(*root, visit)) return found;
    return nullptr;
}

GameObject* SceneManager::find(std::string_view name) const {
    return findFirst([&](GameObject& o) { return o.name() == name; });
}

GameObject* SceneManager::findWithTag(std::string_view tag) const {
    return findFirst([&](GameObject& o) { return o.compareTag(tag); });
}

std::vector<GameObject*> SceneManager::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto visit = [&](GameObject& o) {
        if (o.compareTag(tag)) out.push_back(&o);
        // Returning false keeps the walk going, so that all matches are collected.
        return false;
    };
    for (Scene* s : loadedScenes())
        for (auto* root : s->roots()) walkActive(*root, visit);
    return out;
}

GameObject& SceneManager::instantiate(const GameObject& original, GameObject* parent) {
    // The clone goes to the parent's scene, else to the active scene, and to the original's own
    // scene only when none is active.
    Scene* scene = parent ? &parent->scene() : (active_ ? active_ : &original.scene());
    CloneMap map;
    std::vector<Component*> cloned;

    std::function<std::unique_ptr<GameObject>(const GameObject&)> copyTree = [&](const GameObject& src) {
        // The teardown and pending-destroy flags are not copied, so cloning an object that awaits
        // destruction gives a fresh one.
        auto copy = std::make_unique<GameObject>(src.name_, *scene);
        copy->tag_ = src.tag_;
        copy->layer_ = src.layer_;
        copy->activeSelf_ = src.activeSelf_;
        copy->transform_.copyLocalFrom(src.transform_);
        map.add(&src, copy.get());
        for (auto& c : src.components_) {
            std::unique_ptr<Component> cc = c->clone();
            if (!cc) {
                Log::error("component " + c->typeName() + " of '" + src.name_ +
                           "' cannot be cloned; left out");
                continue;
            }
            // The component's copy constructor leaves owner_ null, so it is set here. Going
            // through attach could run hooks at once in a live scene, before the references are
            // remapped.
            cc->owner_ = copy.get();
            map.add(c.get(), cc.get());
            cloned.push_back(cc.get());
            copy->components_.push_back(std::move(cc));
        }
        for (auto& child : src.children_) {
            auto childCopy = copyTree(*child);
            childCopy->parent_ = copy.get();
            copy->children_.push_back(std::move(childCopy));
        }
        return copy;
    };

    std::unique_ptr<GameObject> root = copyTree(original);
    GameObject& ref = *root;
    if (parent)
        parent->adopt(std::move(root));
    else
        scene->roots_.push_back(std::move(root));
    // Remapping waits for the complete map, because a component may refer to an object or
    // component copied after it. It comes before activation so that hooks already see references
    // into the clone.
    for (Component* c : cloned) c->remapReferences(map);
    // Under an inactive parent or in a scene still being built, the clone is left for the later
    // activation of that tree.
    if (ref.isLive() && ref.activeInHierarchy()) lifecycle_.objectActivated(ref);
    return ref;
}

} // namespace engine
