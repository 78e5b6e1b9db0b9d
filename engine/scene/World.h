// The calls game code makes on the scene as a whole: create, clone, destroy, find, keep across loads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

class Scene;

// A new active object in the active scene, or under parent.
GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
// A deep copy of original (children and components) under parent, or as a root of the active scene.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
// Takes effect at the end of the frame; null and already destroyed objects are skipped.
void Destroy(GameObject* object);
void Destroy(Component* component);
inline void Destroy(GameObject& object) { Destroy(&object); }
// The object (a root) and everything below it survive scene loads.
void KeepAcrossLoads(GameObject& object);

// Among the active objects of the loaded scenes.
GameObject* FindObject(std::string_view name);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindObjectsWithTag(std::string_view tag);
std::vector<Scene*> LoadedScenes();

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : LoadedScenes())
        for (int i = 0; i < scene->rootCount(); ++i)
            if (T* t = scene->root(i)->template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

} // namespace engine
