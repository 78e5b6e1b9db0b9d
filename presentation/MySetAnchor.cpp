// The anchor table and the moments the object is placed again.
#include "presentation/MySetAnchor.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

// Turns an anchor choice into a world position: this table gives the viewport point, and
// SetAnchorMethod projects it through the main camera. That happens on activation, at start and on
// the R key, not every frame, so after a camera move or a resize the object stays where it was
// until one of these comes round again.
glm::vec2 MySetAnchor::ViewportPoint(MyAnchorPoint anchor) {
    switch (anchor) {
    case MyAnchorPoint::LeftBottom: return {0.0f, 0.0f};
    case MyAnchorPoint::RightBottom: return {1.0f, 0.0f};
    case MyAnchorPoint::TopLeft: return {0.0f, 1.0f};
    case MyAnchorPoint::TopRight: return {1.0f, 1.0f};
    case MyAnchorPoint::CenterBottom: return {0.5f, 0.0f};
    case MyAnchorPoint::CenterTop: return {0.5f, 1.0f};
    case MyAnchorPoint::CenterLeft: return {0.0f, 0.5f};
    case MyAnchorPoint::CenterRight: return {1.0f, 0.5f};
    case MyAnchorPoint::Center: return {0.5f, 0.5f};
    }
    // Reached only by a value that matches no enumerator, such as an integer cast from bad data.
    return {0.0f, 0.0f};
}

void MySetAnchor::onActivate() { SetAnchorMethod(); }

void MySetAnchor::onStart() { SetAnchorMethod(); }

// R re-anchors while testing other screen sizes.
void MySetAnchor::onUpdate() {
    if (engine::Input::keyDown(engine::Key::R)) SetAnchorMethod();
}

void MySetAnchor::SetAnchorMethod() {
    engine::Camera* camera = engine::Camera::main();
    // Without a camera the object keeps the position it had.
    if (!camera) {
        engine::Log::error("MySetAnchor: no main camera");
        return;
    }
    const glm::vec2 point = ViewportPoint(_MyAnchorPoint);
    transform().setPosition(camera->ViewportToWorldPoint({point.x, point.y, kAnchorDepth}));
}
