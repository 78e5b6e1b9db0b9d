// A scene object: name, tag, layer, activation, its place in the hierarchy, a transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class Lifecycle;
class SceneManager;
class Behaviour;

class GameObject : public Trackable {
  public:
    static constexpr int kLayerCount = 32;

    // Objects are made by a Scene (Scene::createObject) or by cloning (Instantiate).
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers run from 0 to 31; anything else is refused with an error line.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    GameObject* findChild(std::string_view nameOrPath) const;
    int siblingIndex() const;
    // Moves the object under a new parent (nullptr: a root of its scene), by default keeping its world pose.
    void setParent(GameObject* newParent, bool keepWorldPose = true);
    bool isChildOf(const GameObject& ancestor) const;

    template <class T, class... Args> T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    // Takes a component made elsewhere (a clone).
    Component& attach(std::unique_ptr<Component> component);

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* component(int index) const { return components_[index].get(); }

    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // On this object or its nearest ancestor.
    template <class T> T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // On this object or a descendant, depth first; inactive objects only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (auto& c : children_)
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }

    // Runs the named handler on every behaviour of this object that has one; false when none had it.
    bool sendMessage(std::string_view name);

    // Destroy was called; the object goes at the end of the frame.
    bool isDestroyPending() const { return destroyPending_; }

  private:
    friend class Scene;
    friend class Lifecycle;
    friend class SceneManager;

    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& c : children_) c->collectInChildren(out, includeInactive);
    }
    // Detaches this object from its owner (parent or scene roots) and hands over ownership.
    std::unique_ptr<GameObject> detach();
    void adopt(std::unique_ptr<GameObject> child, int index = -1);
    void setSceneRecursive(Scene& scene);
    bool isLive() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool tornDown_ = false;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine
