/*
 * Builds the engine's subsystems, makes itself the current runtime and drives them one frame at a
 * time. Each frame goes from time and input through the fixed physics steps, updates, timers and
 * sequences to late updates, destruction, audio and drawing. Runtimes can nest: each remembers the
 * one before it and hands back to it when destroyed, so they must go in the reverse order of their
 * creation.
 */
#include "engine/runtime/Runtime.h"

#include <stdexcept>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputCapture.h"
#include "engine/input/InputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/Timers.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options)
    : sequences_(std::make_unique<SequenceScheduler>()), timers_(std::make_unique<Timers>()),
      lifecycle_(std::make_unique<Lifecycle>(*sequences_, *timers_)),
      registry_(std::make_unique<SceneRegistry>()),
      scenes_(std::make_unique<SceneManager>(*lifecycle_, *registry_)), input_(std::make_unique<Input>()),
      inputCapture_(std::make_unique<InputCapture>()), physics_(std::make_unique<PhysicsWorld>(*lifecycle_)),
      app_(std::move(options.app)), previous_(g_current) {
    physicsStep_ = [this](float dt) { physics_->step(dt); };
    g_current = this;
    Time::state() = Time::State{};
    Time::state().settings = options.time;
    Random::global().reseed(options.seed);
    Input::setCurrent(input_.get());
}

Runtime::~Runtime() {
    // Scenes unload first, while the sequences, timers and physics still exist and current() still
    // answers with this runtime.
    scenes_->unloadAll();
    sequences_->clear();
    timers_->clear();
    // Members are destroyed in reverse order of declaration, so without this reset the scene
    // manager would outlive the physics world and the input.
    scenes_.reset();
    if (Input::currentOrNull() == input_.get()) Input::setCurrent(nullptr);
    g_current = previous_;
    if (previous_) Input::setCurrent(&previous_->input());
}

Runtime& Runtime::current() {
    if (!g_current) throw std::logic_error("no runtime: create an engine::Runtime first");
    return *g_current;
}

Runtime* Runtime::currentOrNull() { return g_current; }

void Runtime::frame(double realDelta) {
    inFrame_ = true;
    const int steps = Time::beginFrame(realDelta);
    scenes_->beginFrame(Time::frameCount());
    input_->beginFrame(inputCapture_->filter(
        inputSource_ ? inputSource_->poll(Time::frameCount(), Time::realtimeSinceStartup())
                     : std::vector<InputEvent>{}));

    // Repeated after each stage below, so starts left waiting by one stage are handled before the
    // next. The loop may run no physics step at all in a frame.
    lifecycle_->flushStarts();
    for (int i = 0; i < steps; ++i) {
        Time::state().inPhysicsStep = true;
        lifecycle_->runPhysicsStep();
        if (physicsStep_) physicsStep_(Time::fixedDeltaTime());
        Time::state().inPhysicsStep = false;
        lifecycle_->flushStarts();
    }

    lifecycle_->runUpdate();
    lifecycle_->flushStarts();

    timers_->runDue();
    sequences_->resumeDue();
    lifecycle_->flushStarts();

    lifecycle_->runLateUpdate();
    lifecycle_->flushStarts();

    lifecycle_->flushDestroyed();
    scenes_->endFrame();
    AudioSystem::advance(Time::unscaledDeltaTime());
    inFrame_ = false;

    // inFrame_ is already cleared, so drawing code sees inFrame() as false.
    if (draw_) draw_();
}

// Throws std::logic_error when there is no runtime, as current() does.
void CallAfterRealSeconds(double seconds, std::function<void()> call, const Trackable* owner) {
    Runtime::current().timers().add(owner, "", TimerClock::Real, seconds, std::move(call));
}

} // namespace engine
