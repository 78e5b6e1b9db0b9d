// The one-triangle erase shared by the scraper, the grinder and CutMesh, and CutMesh's pointer press.
#include "tools/CutMesh.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/World.h"

namespace {

constexpr float kCutRayLength = 1000.0f;

void removeMeshCollider(engine::GameObject& object) {
    if (auto* collider = object.getComponent<engine::MeshCollider>()) engine::Destroy(collider);
}

// Shortens the own mesh first, so the new collider takes the edited mesh.
void applyErase(engine::GameObject& object, engine::MeshFilter& filter, int k) {
    if (k < 0 || !filter.mesh().eraseTriangle(static_cast<std::size_t>(k)))
        engine::Log::error("no triangle " + std::to_string(k) + " in the mesh of '" + object.name() + "'");
    object.addComponent<engine::MeshCollider>();
}

std::size_t indexCount(const engine::GameObject* object) {
    const auto* filter = object ? object->getComponent<engine::MeshFilter>() : nullptr;
    const engine::Mesh* mesh = filter ? filter->currentMesh() : nullptr;
    return mesh ? mesh->triangles().size() : 0;
}

} // namespace

float RemoveHitTriangle(engine::GameObject& object, int k, float limit, bool logShares) {
    auto* filter = object.getComponent<engine::MeshFilter>();
    if (!filter) return 1.0f;
    removeMeshCollider(object);

    const std::size_t remaining = indexCount(&object);
    const std::size_t total = indexCount(object.parent());
    // Without a parent mesh there is nothing to measure against: erase, never finish.
    const float share = total > 0 ? static_cast<float>(remaining) / static_cast<float>(total) : 1.0f;
    if (logShares) {
        engine::Log::info("Total Mesh: " + std::to_string(total));
        engine::Log::info("Remaining Mesh: " + std::to_string(remaining) + " " + std::to_string(share));
    }
    if (share < limit) {
        object.setActive(false);
        return share;
    }
    applyErase(object, *filter, k);
    return share;
}

void CutTriangle(engine::GameObject& object, int k) {
    auto* filter = object.getComponent<engine::MeshFilter>();
    if (!filter) return;
    removeMeshCollider(object);
    applyErase(object, *filter, k);
}

void CutMesh::onUpdate() {
    if (!engine::Input::pointerDown()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::pointerPosition());
    auto hit = engine::Physics::Raycast(ray.origin, ray.direction, kCutRayLength);
    // Only a hit on this object names a triangle of this mesh.
    if (!hit || hit->gameObject != &gameObject()) return;
    CutTriangle(gameObject(), hit->triangleIndex);
}
