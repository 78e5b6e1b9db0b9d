// The pointer's vertical drag of the current tool through the main camera, within its own height band.
#include "tools/TouchManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "flow/GameManager.h"

void TouchManager::onCreate() { ListenWhileActive(GameManager::onGamePlayChange, &TouchManager::GetObject); }

void TouchManager::onStart() { GetObject(); }

void TouchManager::GetObject() {
    GameManager* gm = GameManager::instance.get();
    gObj = gm ? gm->currentTool : engine::Ref<engine::GameObject>();
}

void TouchManager::onUpdate() {
    engine::Camera* camera = engine::Camera::main();
    // Without a tool there is nothing to anchor the plane to, nor anything to move.
    if (!camera || !gObj) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::pointerPosition());
    float d = 0.0f;
    if (engine::Input::pointerDown()) {
        objPlane = engine::Plane(-camera->transform().forward(), gObj->transform().position());
        // A press that misses the plane keeps the last offset rather than one from a point behind the camera.
        if (objPlane.Raycast(ray, d)) m0 = gObj->transform().position() - ray.getPoint(d);
    } else if (engine::Input::pointerHeld()) {
        if (!objPlane.Raycast(ray, d)) return;
        const glm::vec3 point = ray.getPoint(d);
        engine::Transform& t = gObj->transform();
        const glm::vec3 p = t.position();
        t.setPosition(glm::vec3(p.x, std::clamp(point.y + m0.y, minUp, maxUp), p.z));
    }
}
