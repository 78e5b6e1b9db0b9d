/*
 * Keeps the scene tree and turns changes of activation into lifecycle calls. Between moves an
 * object is owned by its parent's child list or its scene's root list; detach takes the unique_ptr
 * out and adopt puts it under a new parent. setActive and setParent compare activeInHierarchy
 * before and after the change and call Lifecycle when the result differs. Those calls are held
 * back while the scene is still being built and once teardown has begun.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    markDead();
    // Children go first, then components, so a component never outlives the object it points at.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::error("layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0 to 31; kept " +
                   std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// False while the scene's builder runs and once teardown has marked the object; either way no
// activation hooks may start.
bool GameObject::isLive() const { return scene_->isLoaded() && !tornDown_; }

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    const bool before = activeInHierarchy();
    activeSelf_ = active;
    const bool after = activeInHierarchy();
    // Only a change in the hierarchy's result counts: under an inactive parent both values are
    // false, so just the flag is stored. In a scene still being built the flag is stored too, and
    // the load activates the tree later.
    if (before == after || tornDown_ || !scene_->isLoaded()) return;
    Lifecycle& lifecycle = Runtime::current().lifecycle();
    if (after)
        lifecycle.objectActivated(*this);
    else
        lifecycle.objectDeactivated(*this);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::error("'" + name_ + "' has no child " + std::to_string(index));
        return nullptr;
    }
    return children_[index].get();
}

// Descends one name per round: "Arm/Hand" looks for "Arm" here, then for "Hand" below it. The
// first child with a matching name is taken at each level, with no second try through a later
// namesake. An empty path gives nullptr, not this object.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    // Reached when the object is in no list, as between detach and adopt.
    return -1;
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

// The object must be in its parent's or scene's list. The caller has to keep the returned pointer,
// since dropping it destroys the object; scene_ still names the old scene.
std::unique_ptr<GameObject> GameObject::detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::adopt(std::unique_ptr<GameObject> child, int index) {
    child->parent_ = this;
    // The whole subtree changes scene, because isLive and scene() read each object's own scene_.
    if (child->scene_ != scene_) child->setSceneRecursive(*scene_);
    if (index < 0 || index > childCount())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    children_.back()->transform_.markWorldDirty();
}

void GameObject::setSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Without this check the subtree would own itself through a cycle and be cut off from the
    // scene.
    if (newParent == this || (newParent && newParent->isChildOf(*this))) {
        Log::error("cannot put '" + name_ + "' under itself or one of its children");
        return;
    }
    // Activation and world pose depend on the ancestors, so they are read before the object leaves
    // its old parent.
    const bool before = activeInHierarchy();
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();

    std::unique_ptr<GameObject> self = detach();
    if (newParent) {
        newParent->adopt(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
        transform_.markWorldDirty();
    }
    if (keepWorldPose) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
        // Local scale is world scale divided by the parent's, per axis: world 2 under a parent of
        // 4 gives 0.5.
        const glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        glm::vec3 local = scale;
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0.0f)
                local[i] = scale[i] / parentScale[i]; // a zero-scale parent keeps the child's own
        transform_.setLocalScale(local);
    }

    const bool after = activeInHierarchy();
    if (before != after && isLive()) {
        Lifecycle& lifecycle = Runtime::current().lifecycle();
        if (after)
            lifecycle.objectActivated(*this);
        else
            lifecycle.objectDeactivated(*this);
    }
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    // The owner is set first because componentAdded reads gameObject(). On a live, active object
    // the component's onCreate and onActivate run before attach returns.
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (isLive()) Runtime::current().lifecycle().componentAdded(ref);
    return ref;
}

bool GameObject::sendMessage(std::string_view name) {
    bool handled = false;
    // The count is read again each round, so a component added by a handler is reached too. The |=
    // still calls the remaining behaviours after one has handled the message.
    for (int i = 0; i < componentCount(); ++i)
        if (components_[i]->isBehaviour())
            handled |= static_cast<Behaviour*>(components_[i].get())->ReceiveMessage(name);
    return handled;
}

} // namespace engine
