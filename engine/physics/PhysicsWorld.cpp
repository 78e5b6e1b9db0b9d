/*
 * Moves the rigid bodies, then finds trigger overlaps with a sweep along x, and answers ray casts
 * by trying the registered colliders in turn. Adding or removing a collider updates both the plain
 * list and the sweep list, whose cached matrices and bounds are refreshed at the start of each
 * contact search. Pairs already touching are remembered between steps, so a contact is delivered
 * when an overlap begins and not while it lasts. Ray casts ask the colliders directly and do not
 * depend on the sweep's cached values.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shape.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

// Adding a collider twice changes nothing. The new entry has no usable bounds until updateSweep
// measures it.
void PhysicsWorld::add(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
    colliders_.push_back(&c);
    SweepEntry e;
    e.collider = &c;
    e.object = &c.gameObject();
    sweep_.push_back(e);
    ++sweepAdded_;
}

void PhysicsWorld::remove(Collider& c) {
    std::erase(colliders_, &c);
    // Order kept: a painted cell switching its trigger off costs no re-sort.
    std::erase_if(sweep_, [&](const SweepEntry& e) { return e.collider == &c; });
    // Forgetting the pairs leaves no pointer to the removed collider, and one that is added back
    // while still overlapping counts as a new contact.
    std::erase_if(touching_, [&](const auto& p) { return p.first.first == &c || p.first.second == &c; });
}

void PhysicsWorld::add(Rigidbody& r) {
    if (std::find(bodies_.begin(), bodies_.end(), &r) == bodies_.end()) bodies_.push_back(&r);
}

void PhysicsWorld::remove(Rigidbody& r) { std::erase(bodies_, &r); }

void PhysicsWorld::step(float dt) {
    // The loop walks a copy, so a body registered meanwhile first moves in the next step.
    for (Rigidbody* body : std::vector<Rigidbody*>(bodies_)) body->step(dt, gravity);
    findTriggerContacts();
}

namespace {

// A box's or a sphere's parameters, to tell whether bounds made earlier still hold; false for a mesh.
bool simpleShape(const Shape& shape, glm::vec4& a, glm::vec4& b) {
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        // The last component marks the kind, 1 for a box and 2 for a sphere, so a collider that
        // changes from one to the other cannot match its old parameters.
        a = glm::vec4(box->center, 1.0f);
        b = glm::vec4(box->halfExtents, 0.0f);
        return true;
    }
    if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        a = glm::vec4(sphere->center, 2.0f);
        b = glm::vec4(sphere->radius);
        return true;
    }
    return false;
}

} // namespace

void PhysicsWorld::updateSweep() {
    for (SweepEntry& e : sweep_) {
        const glm::mat4& m = e.collider->transform().localToWorld();
        glm::vec4 a, b;
        const bool simple = simpleShape(e.collider->shape(), a, b);
        // Copied before the early exit below, since the flag can change while shape and matrix
        // stay the same.
        e.trigger = e.collider->isTrigger;
        // A new entry starts with simple == false, so it is always measured the first time.
        if (simple && e.simple && m == e.matrix && a == e.shapeA && b == e.shapeB) continue;
        e.matrix = m;
        e.simple = simple;
        e.shapeA = a;
        e.shapeB = b;
        e.bounds = worldBounds(e.collider->shape(), m);
    }
    // Many newcomers (a scene loading) are sorted at once; a few find their place below.
    if (sweepAdded_ > kSortedAdds) {
        sweepAdded_ = 0;
        std::sort(sweep_.begin(), sweep_.end(),
                  [](const SweepEntry& a, const SweepEntry& b) { return a.bounds.min.x < b.bounds.min.x; });
        return;
    }
    sweepAdded_ = 0;
    // Insertion sort: after the first step only what moved changes place.
    for (std::size_t i = 1; i < sweep_.size(); ++i)
        for (std::size_t j = i; j > 0 && sweep_[j].bounds.min.x < sweep_[j - 1].bounds.min.x; --j)
            std::swap(sweep_[j], sweep_[j - 1]);
}

void PhysicsWorld::findTriggerContacts() {
    updateSweep();
    const std::vector<SweepEntry>& entries = sweep_;
    // Each overlap found below is stamped with this number; a pair left with an older stamp has
    // parted.
    const std::uint64_t step = ++contactStep_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> began;
    for (size_t i = 0; i < entries.size(); ++i) {
        const SweepEntry& a = entries[i];
        if (a.bounds.empty()) continue;
        // Entries are sorted by min.x, so the first one starting past a's far side ends the
        // search. If a spans 0 to 2 and the next entries start at 1, 2 and 3, the loop tests the
        // first two and stops at 3.
        for (size_t j = i + 1; j < entries.size() && entries[j].bounds.min.x <= a.bounds.max.x; ++j) {
            const SweepEntry& b = entries[j];
            if (!a.trigger && !b.trigger) continue;
            if (a.object == b.object) continue;
            if (b.bounds.empty() || !a.bounds.intersects(b.bounds)) continue;
            if (!overlaps(a.collider->shape(), a.matrix, b.collider->shape(), b.matrix)) continue;
            // Ordering the two addresses gives a pair the same key even when the colliders swap
            // places in the sweep.
            auto [it, isNew] =
                touching_.try_emplace(std::minmax<const Collider*>(a.collider, b.collider), step);
            it->second = step;
            // Only collected here: handlers may add or remove colliders, which would disturb the
            // lists being walked.
            if (isNew) began.emplace_back(a.collider, b.collider);
        }
    }
    std::erase_if(touching_, [step](const auto& pair) { return pair.second != step; });

    // Each started overlap reaches both objects once; a contact handler may switch colliders off meanwhile.
    for (auto& [a, b] : began) {
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        lifecycle_.deliverTriggerContact(a->gameObject(), *b);
        // The first handler may have destroyed either collider, so both references are checked
        // again.
        if (!a || !b) continue;
        lifecycle_.deliverTriggerContact(b->gameObject(), *a);
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask) const {
    const Ray ray(origin, direction);
    std::optional<RaycastHit> best;
    for (Collider* c : colliders_) {
        GameObject& object = c->gameObject();
        if (!(layerMask & (1u << object.layer()))) continue;
        if (c->isTrigger && !queriesHitTriggers) continue;
        // The best hit so far shortens the ray for the remaining colliders. On equal distances the
        // one found first stays.
        const float limit = best ? best->distance : maxDistance;
        auto hit = raycast(c->shape(), c->worldMatrix(), ray, limit);
        if (!hit || (best && hit->distance >= best->distance)) continue;
        best = RaycastHit{
            c, &object, hit->distance, hit->point, hit->normal, hit->triangleIndex, hit->textureCoord};
    }
    return best;
}

} // namespace engine
