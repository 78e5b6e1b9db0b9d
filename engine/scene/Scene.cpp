#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Children first, so nothing looks up a parent that is half gone.
    while (!roots_.empty()) roots_.pop_back();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    GameObject& ref = *object;
    if (parent && &parent->scene() != this) {
        Log::error("createObject: parent '" + parent->name() + "' is in another scene; made a root instead");
        parent = nullptr;
    }
    if (parent)
        parent->adopt(std::move(object));
    else
        roots_.push_back(std::move(object));
    // A new object is active; if it landed somewhere live and active, its (empty) lifecycle has begun.
    return ref;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

} // namespace engine
