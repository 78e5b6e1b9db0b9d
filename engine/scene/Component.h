// A piece of data or behaviour attached to a scene object.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

// Original-to-clone mapping handed to components after a clone, so that references into the cloned
// subtree can follow the copy.
class CloneMap {
  public:
    void add(const Trackable* original, Trackable* copy) { map_[original] = copy; }
    // The copy of an object or component inside the cloned subtree, or the original itself when it lies
    // outside.
    template <class T> Ref<T> remap(const Ref<T>& ref) const {
        T* p = ref.get();
        if (!p) return ref;
        auto it = map_.find(p);
        return it == map_.end() ? ref : Ref<T>(dynamic_cast<T*>(it->second));
    }

  private:
    std::unordered_map<const Trackable*, Trackable*> map_;
};

class Component : public Trackable {
  public:
    Component() = default;
    Component(const Component& other) : Trackable(other) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // The class name, for logs and tooling.
    virtual std::string typeName() const;

    // A copy for a cloned object; components that cannot be copied return nullptr (cloning logs it).
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    // After a clone: fix references that pointed into the original subtree.
    virtual void remapReferences(const CloneMap&) {}

    bool isBehaviour() const { return isBehaviour_; }

  protected:
    bool isBehaviour_ = false;

  private:
    friend class GameObject;
    friend class SceneManager;
    GameObject* owner_ = nullptr;
};

// Gives a component class its copy for cloning: class Foo : public Cloneable<Foo> {...}.
template <class Derived, class Base = Component> class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine
