#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shape.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

void PhysicsWorld::add(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
}

void PhysicsWorld::remove(Collider& c) {
    std::erase(colliders_, &c);
    std::erase_if(touching_, [&](const auto& p) { return p.first.first == &c || p.first.second == &c; });
}

void PhysicsWorld::add(Rigidbody& r) {
    if (std::find(bodies_.begin(), bodies_.end(), &r) == bodies_.end()) bodies_.push_back(&r);
}

void PhysicsWorld::remove(Rigidbody& r) { std::erase(bodies_, &r); }

void PhysicsWorld::step(float dt) {
    for (Rigidbody* body : std::vector<Rigidbody*>(bodies_)) body->step(dt, gravity);
    findTriggerContacts();
}

void PhysicsWorld::findTriggerContacts() {
    // What the sweep reads sits in the entry, so rejected candidates cost no look-up through the collider.
    struct Entry {
        Bounds bounds;
        Collider* collider;
        const GameObject* object;
        bool trigger;
        std::uint32_t matrix;
    };
    std::vector<Entry> entries;
    std::vector<glm::mat4> matrices;
    entries.reserve(colliders_.size());
    matrices.reserve(colliders_.size());
    for (Collider* c : colliders_) {
        const glm::mat4 m = c->worldMatrix();
        const Bounds b = worldBounds(c->shape(), m);
        if (b.empty()) continue;
        entries.push_back({b, c, &c->gameObject(), c->isTrigger, static_cast<std::uint32_t>(matrices.size())});
        matrices.push_back(m);
    }
    // Sweep along x: only boxes that meet on x are compared.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.bounds.min.x < b.bounds.min.x; });

    const std::uint64_t step = ++contactStep_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> began;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        for (size_t j = i + 1; j < entries.size() && entries[j].bounds.min.x <= a.bounds.max.x; ++j) {
            const Entry& b = entries[j];
            if (!a.trigger && !b.trigger) continue;
            if (a.object == b.object) continue;
            if (!a.bounds.intersects(b.bounds)) continue;
            if (!overlaps(a.collider->shape(), matrices[a.matrix], b.collider->shape(), matrices[b.matrix])) continue;
            auto [it, isNew] = touching_.try_emplace(std::minmax<const Collider*>(a.collider, b.collider), step);
            it->second = step;
            if (isNew) began.emplace_back(a.collider, b.collider);
        }
    }
    std::erase_if(touching_, [step](const auto& pair) { return pair.second != step; });

    // Each started overlap reaches both objects once; a contact handler may switch colliders off meanwhile.
    for (auto& [a, b] : began) {
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        lifecycle_.deliverTriggerContact(a->gameObject(), *b);
        if (!a || !b) continue;
        lifecycle_.deliverTriggerContact(b->gameObject(), *a);
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                std::uint32_t layerMask) const {
    const Ray ray(origin, direction);
    std::optional<RaycastHit> best;
    for (Collider* c : colliders_) {
        GameObject& object = c->gameObject();
        if (!(layerMask & (1u << object.layer()))) continue;
        if (c->isTrigger && !queriesHitTriggers) continue;
        const float limit = best ? best->distance : maxDistance;
        auto hit = raycast(c->shape(), c->worldMatrix(), ray, limit);
        if (!hit || (best && hit->distance >= best->distance)) continue;
        best = RaycastHit{c, &object, hit->distance, hit->point, hit->normal, hit->triangleIndex, hit->textureCoord};
    }
    return best;
}

} // namespace engine
