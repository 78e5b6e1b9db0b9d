// Small authoring helpers the splash scenes share: a camera, an overlay canvas and laid-out UI objects.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace splash_authoring {

// Where a UI object sits in its parent: anchors, pivot at the centre, size beyond the anchors, offset.
struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 size{100.0f};
    glm::vec2 position{0.0f};
};

// Anchored to the whole parent.
inline Place stretch() { return {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(0.0f)}; }
inline Place centred(glm::vec2 size, glm::vec2 position = glm::vec2(0.0f)) {
    return {glm::vec2(0.5f), glm::vec2(0.5f), size, position};
}

// The "Main Camera": orthographic, clearing to a solid colour.
engine::GameObject& addCamera(engine::Scene& scene, glm::vec4 clearColour);
// An overlay canvas at the game's 720x1280 reference resolution.
engine::GameObject& addCanvas(engine::Scene& scene);
// A UI object with its rectangle.
engine::GameObject& addUiObject(engine::Scene& scene, std::string name, engine::GameObject& parent,
                                const Place& place);

} // namespace splash_authoring
