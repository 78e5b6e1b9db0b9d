// The one place that calls behaviours' lifecycle hooks; the order is written in docs/lifecycle.md.
#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Collider;
class Component;
class GameObject;
class SequenceScheduler;
class Timers;

class Lifecycle {
  public:
    Lifecycle(SequenceScheduler& sequences, Timers& timers) : sequences_(sequences), timers_(timers) {}
    ~Lifecycle();

    // The object (and what is active below it) became active in the hierarchy.
    void objectActivated(GameObject& object);
    // The object became inactive in the hierarchy: deactivation below it, children first; sequences stop.
    void objectDeactivated(GameObject& object);
    void componentAdded(Component& component);
    void enabledChanged(Behaviour& behaviour);

    // Destroy later: at the end of the frame, after the per-frame work.
    void requestDestroy(GameObject& object);
    void requestDestroy(Component& component);
    // Runs the queued destructions (also those queued by onDestroy hooks).
    void flushDestroyed();
    // Tears an object down at once (scene unload): deactivation children first, destruction parent first.
    void destroyNow(GameObject& object);

    // Before-first-frame calls for behaviours activated since the last flush.
    void flushStarts();
    void runUpdate();
    void runPhysicsStep();
    void runLateUpdate();
    // Trigger contacts reach every behaviour of an object active in the hierarchy, enabled or not.
    void deliverTriggerContact(GameObject& object, Collider& other);

    int activeBehaviourCount() const;
    bool hasPendingStarts() const { return !startQueue_.empty(); }

  private:
    enum class Pass { Update, PhysicsStep, LateUpdate };

    void activateTree(GameObject& object);
    void deactivateTree(GameObject& object);
    void createAndActivate(Behaviour& behaviour);
    void activate(Behaviour& behaviour);
    void deactivate(Behaviour& behaviour);
    void runPass(Pass pass);
    void compact();
    void markTornDown(GameObject& object);
    void callDestroyHooks(GameObject& object);
    void destroyComponentNow(Component& component);
    void free(GameObject& object);

    SequenceScheduler& sequences_;
    Timers& timers_;
    std::vector<Behaviour*> active_;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    int walking_ = 0;
    bool holes_ = false;
};

} // namespace engine
