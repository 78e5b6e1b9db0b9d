// Screen-width scaling and the camera's world extent.
#include "presentation/Set_Achor_Screen.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace {

// Both size getters read this one corner. The zero vector for a missing camera makes them return
// 0, so a caller must check before dividing by the result.
glm::vec3 topRightAtDepthZero() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::error("Set_Achor_Screen: no main camera");
        return glm::vec3(0.0f);
    }
    return camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
}

} // namespace

void Set_Achor_Screen::onActivate() {
    // Read on activation only; a later resize has no effect until the object is activated again.
    const float width = static_cast<float>(engine::Screen::width());
    transform().setLocalScale({width, width, width});
}

// The camera's own offset is doubled too: a corner at y = 5 gives 10, but raising that camera by 1
// gives 12.
float Set_Achor_Screen::GetScreenToWorldHeight() { return topRightAtDepthZero().y * 2.0f; }

float Set_Achor_Screen::GetScreenToWorldWidth() { return topRightAtDepthZero().x * 2.0f; }
