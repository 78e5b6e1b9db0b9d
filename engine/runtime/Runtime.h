// The frame loop and the owner of everything that lives across frames: scenes, lifecycle, sequences, input.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Time.h"
#include "engine/runtime/AppIdentity.h"

namespace engine {

class Input;
class InputCapture;
class InputSource;
class Lifecycle;
class PhysicsWorld;
class SceneManager;
class SceneRegistry;
class SequenceScheduler;
class Timers;

struct RuntimeOptions {
    TimeSettings time;
    std::uint64_t seed = 0;
    // Read by whatever the application's behaviours set up from the machine (the ad service).
    AppIdentity app;
};

// One per process at a time; game code reaches it through Runtime::current().
class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* currentOrNull();

    SceneRegistry& registry() { return *registry_; }
    SceneManager& scenes() { return *scenes_; }
    Lifecycle& lifecycle() { return *lifecycle_; }
    SequenceScheduler& sequences() { return *sequences_; }
    Timers& timers() { return *timers_; }
    Input& input() { return *input_; }
    // Overlays that take input before the scene: each frame's events pass through it into input().
    InputCapture& inputCapture() { return *inputCapture_; }
    PhysicsWorld& physics() { return *physics_; }
    const AppIdentity& app() const { return app_; }

    // Where each frame's input comes from (a platform backend or a script); none means no input.
    void setInputSource(InputSource* source) { inputSource_ = source; }
    // Replaces the physics of one fixed step (by default the physics world's step, which delivers trigger
    // contacts); it runs after the behaviours' physics-step calls.
    void setPhysicsStep(std::function<void(float)> step) { physicsStep_ = std::move(step); }
    // Drawing, after everything else of the frame.
    void setDraw(std::function<void()> draw) { draw_ = std::move(draw); }

    // One frame, given the real seconds since the previous one.
    void frame(double realDelta);
    bool inFrame() const { return inFrame_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    std::unique_ptr<SequenceScheduler> sequences_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<SceneRegistry> registry_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<InputCapture> inputCapture_;
    std::unique_ptr<PhysicsWorld> physics_;
    InputSource* inputSource_ = nullptr;
    std::function<void(float)> physicsStep_;
    std::function<void()> draw_;
    AppIdentity app_;
    Runtime* previous_ = nullptr;
    bool inFrame_ = false;
    bool quitRequested_ = false;
};

// Calls `call` after this many seconds of real time, on the main thread, unless owner is gone by then.
void CallAfterRealSeconds(double seconds, std::function<void()> call, const class Trackable* owner = nullptr);

} // namespace engine
