// The splash scenes' camera, canvas and rectangle helpers.
#include "scenes/SplashAuthoring.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace splash_authoring {

// Makes the objects that the splash scenes are built from, handing each back by reference so the
// caller can go on adding components to it. The canvas is made first and every UI object then goes
// under a parent, from which it copies its layer; that is how the layer set on the canvas reaches
// the whole tree.
engine::GameObject& addCamera(engine::Scene& scene, glm::vec4 clearColour) {
    engine::GameObject& object = scene.createObject("Main Camera");
    object.setTag("MainCamera");
    object.transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = object.addComponent<engine::Camera>();
    camera.projection = engine::CameraProjection::Orthographic;
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = clearColour;
    return object;
}

engine::GameObject& addCanvas(engine::Scene& scene) {
    engine::GameObject& object = scene.createObject("Canvas");
    object.setLayer(5); // the UI layer
    auto& canvas = object.addComponent<engine::Canvas>(glm::vec2(720.0f, 1280.0f), 0.5f);
    canvas.setRenderMode(engine::CanvasRenderMode::Overlay);
    object.addComponent<engine::RectTransform>();
    return object;
}

engine::GameObject& addUiObject(engine::Scene& scene, std::string name, engine::GameObject& parent,
                                const Place& place) {
    engine::GameObject& object = scene.createObject(std::move(name), &parent);
    object.setLayer(parent.layer());
    auto& rect = object.addComponent<engine::RectTransform>();
    // Anchors are fractions of the parent: 0 to 1 with size 0 fills it, while equal anchors make
    // size the whole extent.
    rect.setPlacement(place.anchorMin, place.anchorMax, place.size, place.position);
    return object;
}

} // namespace splash_authoring
