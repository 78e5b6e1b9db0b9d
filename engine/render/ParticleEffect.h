// A particle effect: play and stop (optionally with the effects below it) and a small CPU simulation.
#pragma once

#include "engine/core/Random.h"
#include "engine/render/ParticleSettings.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {

// Advanced every frame by game time, so it freezes at time scale 0. Particles live in world space: moving
// the emitter leaves the emitted ones where they are.
class ParticleEffect : public Cloneable<ParticleEffect, Behaviour> {
  public:
    ParticleEffect() = default;
    explicit ParticleEffect(const ParticleSettings& settings_) : settings(settings_) {}
    // A clone keeps the settings, not the state: it starts stopped and empty (playOnAwake starts it).
    ParticleEffect(const ParticleEffect& other);

    ParticleSettings settings;
    // Starts playing each time the effect is activated.
    bool playOnAwake = false;

    // Starts a cycle of emission; already playing, it goes on undisturbed.
    void Play(bool withChildren = true);
    // Stops emitting; particles in flight live out their lives.
    void Stop(bool withChildren = true);
    // Removes every particle in flight; emission goes on if playing.
    void Clear(bool withChildren = true);
    // Emitting.
    bool isPlaying() const { return playing_; }
    // Emitting or with particles still in flight (also below it, when asked).
    bool isAlive(bool withChildren = true) const;

    // Advances by a time step; the frame call does this with the frame's game time.
    void simulate(float dt);

    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float cycleTime() const { return cycleTime_; }

  protected:
    void onActivate() override;
    void onUpdate() override;

  private:
    std::vector<ParticleEffect*> selfAndChildren(bool withChildren) const;
    void playSelf();
    void emit(int count, float age);
    Particle spawn();

    bool playing_ = false;
    bool seeded_ = false;
    float cycleTime_ = 0.0f;
    float emissionDebt_ = 0.0f; // fraction of a particle owed by the rate
    bool burstDue_ = false;
    Random random_;
    std::vector<Particle> particles_;
};

} // namespace engine
