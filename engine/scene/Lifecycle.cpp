/*
 * Drives behaviours through creation, activation, start, per-frame calls and destruction.
 * Activation walks a tree parent first, runs onCreate once, and puts the behaviour into active_
 * and the start queue; flushStarts then runs onStart, and runPass calls only started behaviours.
 * Destruction is queued by requestDestroy and carried out by flushDestroyed, or done at once by
 * destroyNow. Hooks may add, move, disable or destroy things at any point, so the walks use
 * snapshots of Refs and check state again after each hook, and flags are set before the hook they
 * belong to.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/Timers.h"

namespace engine {

namespace {

// A failing hook is logged and the frame goes on, as a player's game must not stop for one bad behaviour.
template <class F> void guarded(Behaviour& b, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(b.typeName() + " on '" + b.gameObject().name() + "' failed in " + hook + ": " + e.what());
    } catch (...) {
        Log::error(b.typeName() + " on '" + b.gameObject().name() + "' failed in " + hook);
    }
}

// Hooks can change the child list during a walk, so callers go over this copy and skip entries
// whose Ref has become empty or whose parent has changed.
template <class T> std::vector<Ref<T>> snapshotChildren(GameObject& object) {
    std::vector<Ref<T>> out;
    out.reserve(object.childCount());
    for (int i = 0; i < object.childCount(); ++i) out.emplace_back(object.child(i));
    return out;
}

std::vector<Ref<Behaviour>> snapshotBehaviours(GameObject& object) {
    std::vector<Ref<Behaviour>> out;
    for (int i = 0; i < object.componentCount(); ++i)
        if (object.component(i)->isBehaviour())
            out.emplace_back(static_cast<Behaviour*>(object.component(i)));
    return out;
}

} // namespace

Lifecycle::~Lifecycle() = default;

// ---- activation ----

void Lifecycle::objectActivated(GameObject& object) {
    if (!object.isLive() || !object.activeInHierarchy()) return;
    activateTree(object);
}

void Lifecycle::activateTree(GameObject& object) {
    // A hook below may destroy this very object; the Ref shows that before object is touched
    // again.
    Ref<GameObject> self(object);
    for (auto& b : snapshotBehaviours(object)) {
        // An earlier behaviour's hook may have deactivated the object or begun its teardown, in
        // which case the remaining ones must not be activated.
        if (!self || !object.activeInHierarchy() || !object.isLive()) return;
        if (b) createAndActivate(*b);
    }
    for (auto& child : snapshotChildren<GameObject>(object)) {
        if (!self || !object.activeInHierarchy()) return;
        if (child && child->parent() == &object && child->activeSelf()) activateTree(*child);
    }
}

void Lifecycle::createAndActivate(Behaviour& b) {
    if (b.life_.destroyed) return;
    if (!b.life_.created) {
        // Set before the hook, so that a nested call cannot run onCreate twice.
        b.life_.created = true;
        guarded(b, "onCreate", [&] { b.onCreate(); });
    }
    // onCreate may have disabled the behaviour, deactivated its object, or already caused
    // activation through enabledChanged, so everything is checked afresh.
    if (b.isAlive() && b.enabled_ && !b.life_.active && b.gameObject().activeInHierarchy() &&
        b.gameObject().isLive())
        activate(b);
}

void Lifecycle::activate(Behaviour& b) {
    b.life_.active = true;
    if (b.frameCalls_) {
        // The slot is the behaviour's index in active_, which lets deactivate find it without a
        // search. Behaviours without frameCalls_ stay out of the list but still get their
        // subscriptions and hooks.
        b.life_.slot = static_cast<int>(active_.size());
        active_.push_back(&b);
    }
    for (auto& s : b.subscriptions_) s.add();
    guarded(b, "onActivate", [&] { b.onActivate(); });
    // startQueued keeps a behaviour that is switched off and on again before the flush from being
    // queued twice.
    if (!b.life_.started && !b.life_.startQueued) {
        b.life_.startQueued = true;
        startQueue_.emplace_back(&b);
    }
}

void Lifecycle::objectDeactivated(GameObject& object) {
    // A torn-down object is let through although it is no longer live, since it may still need its
    // deactivation.
    if (!object.isLive() && !object.tornDown_) return;
    deactivateTree(object);
}

void Lifecycle::deactivateTree(GameObject& object) {
    // Children first; only those that were active with their parent.
    for (auto& child : snapshotChildren<GameObject>(object))
        if (child && child->parent() == &object && child->activeSelf()) deactivateTree(*child);
    for (auto& b : snapshotBehaviours(object)) {
        if (!b) continue;
        if (b->life_.active) deactivate(*b);
        // Sequences stop for disabled behaviours as well, because the object itself went inactive.
        // Disabling a single behaviour goes through deactivate alone, which does not stop them.
        sequences_.stopOwner(b.get());
    }
}

void Lifecycle::deactivate(Behaviour& b) {
    b.life_.active = false;
    // The entry is blanked, not erased, because runPass may be walking the list by index and
    // erasing would shift a behaviour past it.
    if (b.life_.slot >= 0 && b.life_.slot < std::ssize(active_) && active_[b.life_.slot] == &b) {
        active_[b.life_.slot] = nullptr;
        holes_ = true;
    }
    b.life_.slot = -1;
    for (auto& s : b.subscriptions_) s.remove();
    guarded(b, "onDeactivate", [&] { b.onDeactivate(); });
    if (walking_ == 0) compact();
}

void Lifecycle::componentAdded(Component& c) {
    if (!c.isBehaviour()) return;
    GameObject& object = c.gameObject();
    if (object.isLive() && object.activeInHierarchy()) createAndActivate(static_cast<Behaviour&>(c));
}

void Lifecycle::enabledChanged(Behaviour& b) {
    GameObject& object = b.gameObject();
    // Before onCreate has run there is nothing to switch; createAndActivate reads enabled_ itself
    // when the time comes.
    if (!object.isLive() || !object.activeInHierarchy() || !b.life_.created || b.life_.destroyed) return;
    if (b.enabled_ && !b.life_.active)
        activate(b);
    else if (!b.enabled_ && b.life_.active)
        deactivate(b);
}

// ---- per-frame passes ----

void Lifecycle::flushStarts() {
    // Starts can activate more objects; those start in the same flush, with a bound against endless chains.
    for (int round = 0; round < 64 && !startQueue_.empty(); ++round) {
        // The queue is moved out because onStart may activate behaviours that add to startQueue_;
        // those run in the next round. After 64 rounds the rest stay queued for the next flush.
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared before the checks below, so that a behaviour skipped as inactive can be
            // queued again by its next activation.
            b->life_.startQueued = false;
            if (b->life_.started) continue;
            // Deactivated again before its first frame: it starts when next activated.
            if (!b->life_.active) continue;
            b->life_.started = true;
            guarded(*b, "onStart", [&] { b->onStart(); });
        }
    }
}

void Lifecycle::runPass(Pass pass) {
    // A counter, not a flag, so that a nested pass does not allow compaction under the outer one.
    // guarded catches what hooks throw, so the decrement is reached.
    ++walking_;
    const size_t count = active_.size(); // behaviours activated during the walk wait for the next one
    for (size_t i = 0; i < count; ++i) {
        // Indexing stays valid when a hook activates a behaviour and active_ reallocates. Null
        // marks one deactivated since the last compaction.
        Behaviour* b = active_[i];
        if (!b || !b->life_.started) continue;
        switch (pass) {
        case Pass::Update: guarded(*b, "onUpdate", [&] { b->onUpdate(); }); break;
        case Pass::PhysicsStep: guarded(*b, "onPhysicsStep", [&] { b->onPhysicsStep(); }); break;
        case Pass::LateUpdate: guarded(*b, "onLateUpdate", [&] { b->onLateUpdate(); }); break;
        }
    }
    --walking_;
    compact();
}

void Lifecycle::runUpdate() { runPass(Pass::Update); }
void Lifecycle::runPhysicsStep() { runPass(Pass::PhysicsStep); }
void Lifecycle::runLateUpdate() { runPass(Pass::LateUpdate); }

void Lifecycle::deliverTriggerContact(GameObject& object, Collider& other) {
    if (!object.isLive() || !object.activeInHierarchy()) return;
    for (auto& b : snapshotBehaviours(object)) {
        if (!b || !b->life_.created || b->life_.destroyed) continue;
        guarded(*b, "onTriggerContact", [&] { b->onTriggerContact(other); });
    }
}

int Lifecycle::activeBehaviourCount() const {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), [](Behaviour* b) { return b; }));
}

// Closes the gaps and renumbers the slots: A, null, C becomes A, C, and C's slot goes from 2 to 1.
// It waits until no pass is walking the list.
void Lifecycle::compact() {
    if (!holes_ || walking_ > 0) return;
    std::erase(active_, nullptr);
    for (size_t i = 0; i < active_.size(); ++i) active_[i]->life_.slot = static_cast<int>(i);
    holes_ = false;
}

// ---- destruction ----

void Lifecycle::requestDestroy(GameObject& object) {
    // A second request for the same object is ignored, so it is queued once.
    if (object.destroyPending_ || object.tornDown_) return;
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(&object);
}

void Lifecycle::requestDestroy(Component& component) { componentDestroyQueue_.emplace_back(&component); }

// Each round takes components before objects, so a component queued along with its object gets its
// own destruction first. Requests made by hooks go into the fresh queues for the next round, up to
// 64 rounds.
void Lifecycle::flushDestroyed() {
    for (int round = 0; round < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& c : components)
            if (c) destroyComponentNow(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& o : objects)
            if (o && !o->tornDown_) destroyNow(*o);
    }
}

void Lifecycle::destroyNow(GameObject& object) {
    if (object.tornDown_) return;
    // Read before marking, since isLive is false afterwards and the deactivation hooks would be
    // skipped.
    const bool wasActive = object.isLive() && object.activeInHierarchy();
    // Marking the whole subtree first keeps hooks from activating anything in it again.
    markTornDown(object);
    if (wasActive) deactivateTree(object);
    callDestroyHooks(object);
    free(object);
}

void Lifecycle::markTornDown(GameObject& object) {
    object.tornDown_ = true;
    for (auto& c : object.children_) markTornDown(*c);
}

void Lifecycle::callDestroyHooks(GameObject& object) {
    // Parent first.
    for (auto& b : snapshotBehaviours(object)) {
        if (!b || b->life_.destroyed) continue;
        b->life_.destroyed = true;
        // An object that was inactive skipped deactivateTree, so sequences are stopped here too.
        // Timers outlast deactivation and are cancelled only on destruction.
        sequences_.stopOwner(b.get());
        timers_.cancelOwner(b.get());
        // onDestroy pairs with onCreate: a behaviour that was never created gets neither.
        if (b->life_.created) guarded(*b, "onDestroy", [&] { b->onDestroy(); });
    }
    for (auto& child : snapshotChildren<GameObject>(object))
        if (child) callDestroyHooks(*child);
}

void Lifecycle::destroyComponentNow(Component& c) {
    GameObject& object = c.gameObject();
    // The object's own teardown already covers this component.
    if (object.tornDown_) return;
    if (c.isBehaviour()) {
        auto& b = static_cast<Behaviour&>(c);
        if (b.life_.destroyed) return;
        if (b.life_.active) deactivate(b);
        b.life_.destroyed = true;
        sequences_.stopOwner(&b);
        timers_.cancelOwner(&b);
        if (b.life_.created) guarded(b, "onDestroy", [&] { b.onDestroy(); });
    }
    auto& list = object.components_;
    // Searched only now, because the hooks above may have changed the component list.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Lifecycle::free(GameObject& object) {
    // Whatever hooks did meanwhile (parenting more objects below), everything below goes too.
    markTornDown(object);
    // Taken out of its list before being destroyed, so destructors run while that list is no
    // longer being edited.
    std::unique_ptr<GameObject> owned = object.detach();
    owned.reset();
}

} // namespace engine
