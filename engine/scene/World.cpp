/*
 * Forwards calls from game code to the scene manager and lifecycle of the current Runtime, which
 * is looked up on each call. Destruction is only requested here; the lifecycle carries it out.
 */
#include "engine/scene/World.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject& CreateObject(std::string name, GameObject* parent) {
    SceneManager& scenes = Runtime::current().scenes();
    // The parent's scene wins over the active one, so a child made under a surviving object joins
    // the survivors' scene.
    Scene* scene = parent ? &parent->scene() : scenes.activeScene();
    // The new scene becomes the active one, so the next parentless call finds it instead of making
    // another.
    if (!scene) scene = &scenes.createScene("Untitled");
    return scene->createObject(std::move(name), parent);
}

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    return Runtime::current().scenes().instantiate(original, parent);
}

void Destroy(GameObject* object) {
    if (object && object->isAlive()) Runtime::current().lifecycle().requestDestroy(*object);
}

void Destroy(Component* component) {
    if (component && component->isAlive()) Runtime::current().lifecycle().requestDestroy(*component);
}

void KeepAcrossLoads(GameObject& object) { Runtime::current().scenes().KeepAcrossLoads(object); }

GameObject* FindObject(std::string_view name) { return Runtime::current().scenes().find(name); }
GameObject* FindWithTag(std::string_view tag) { return Runtime::current().scenes().findWithTag(tag); }
std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) {
    return Runtime::current().scenes().findAllWithTag(tag);
}
std::vector<Scene*> LoadedScenes() { return Runtime::current().scenes().loadedScenes(); }

} // namespace engine
