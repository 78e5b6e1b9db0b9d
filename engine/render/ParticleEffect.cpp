// Emission cycles and the particle simulation of a particle effect.
#include "engine/render/ParticleEffect.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
// A zero-length cycle would loop forever within one step.
constexpr float kShortestCycle = 0.05f;
// Keeps the divisions of age by lifetime away from zero when the settings ask for no lifetime.
constexpr float kShortestLife = 1e-4f;

} // namespace

// The random state is not copied either, so a clone with seed 0 draws its own seed at its first
// Play instead of repeating the original's pattern.
ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : Cloneable(other), settings(other.settings), playOnAwake(other.playOnAwake) {}

std::vector<ParticleEffect*> ParticleEffect::selfAndChildren(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleEffect*>(this)};
    // Inactive children too: they keep the state and simulate once they are shown.
    return gameObject().getComponentsInChildren<ParticleEffect>(true);
}

void ParticleEffect::Play(bool withChildren) {
    for (ParticleEffect* effect : selfAndChildren(withChildren)) effect->playSelf();
}

void ParticleEffect::Stop(bool withChildren) {
    for (ParticleEffect* effect : selfAndChildren(withChildren)) effect->playing_ = false;
}

void ParticleEffect::Clear(bool withChildren) {
    for (ParticleEffect* effect : selfAndChildren(withChildren)) effect->particles_.clear();
}

bool ParticleEffect::isAlive(bool withChildren) const {
    for (const ParticleEffect* effect : selfAndChildren(withChildren))
        if (effect->playing_ || !effect->particles_.empty()) return true;
    return false;
}

// Resets the cycle but leaves particles_ alone, so a restart after Stop() adds to those still in
// flight. The burst is only marked as due here; the next simulate() emits it.
void ParticleEffect::playSelf() {
    if (playing_) return;
    if (settings.seed != 0) {
        random_.reseed(settings.seed);
    } else if (!seeded_) {
        random_.reseed(Random::global().next());
    }
    seeded_ = true;
    playing_ = true;
    cycleTime_ = 0.0f;
    emissionDebt_ = 0.0f;
    burstDue_ = true;
}

void ParticleEffect::onActivate() {
    if (playOnAwake) Play(false);
}

void ParticleEffect::onUpdate() { simulate(Time::deltaTime()); }

void ParticleEffect::simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps. A burst
    // that is due stays due.
    if (!(dt > 0.0f)) return;

    const glm::vec3 pull(0.0f, -kGravity * settings.gravity, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move uses the new speed: with gravity 1 and dt
        // 0.1 a resting particle reaches -0.981 and drops 0.0981 in this step.
        p.velocity += pull * dt;
        p.position += p.velocity * dt;
        const float lifeLeft = std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
        p.color.a = settings.startColor.a * lifeLeft;
    }
    // Runs before the playing_ check, so a stopped effect still empties, and before emission, so
    // the places freed count towards maxParticles in this same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    // New particles are aged by the part of the step after their emission, so a long frame gives a stream,
    // not a clump at the emitter.
    if (burstDue_) {
        burstDue_ = false;
        emit(settings.burstCount, dt);
    }
    const float cycle = std::max(settings.duration, kShortestCycle);
    const float rate = std::max(settings.emissionRate, 0.0f);
    float remaining = dt;
    while (remaining > 0.0f && playing_) {
        // Cuts the step at the end of the cycle: with a cycle of 1, cycleTime_ 0.9 and dt 0.3, a
        // looping effect takes 0.1 and then 0.2 in the next cycle.
        const float step = std::min(remaining, cycle - cycleTime_);
        const float debtBefore = emissionDebt_;
        emissionDebt_ += rate * step;
        // The slack keeps float steps that add up to a whole particle from losing it.
        const float whole = std::floor(emissionDebt_ + 1e-3f);
        emissionDebt_ -= whole;
        remaining -= step;
        for (int k = 1; k <= static_cast<int>(whole); ++k) {
            // Finds when the debt reached k. With rate 10, step 0.25 and a debt of 0.5 before it,
            // the debt becomes 3, and the three particles leave at 0.05, 0.15 and 0.25. At rate 0
            // no whole particle comes due, so the division is not reached.
            const float at = std::clamp((static_cast<float>(k) - debtBefore) / rate, 0.0f, step);
            // remaining already excludes this step, so the age is the time from the emission to
            // the end of the whole frame.
            emit(1, step - at + remaining);
        }
        cycleTime_ += step;
        if (cycleTime_ >= cycle) {
            if (settings.looping) {
                cycleTime_ = 0.0f;
                // The new cycle's burst is aged by what is left of the frame. The emission debt
                // carries over, so the rate stays even across cycles.
                emit(settings.burstCount, remaining);
            } else {
                cycleTime_ = cycle;
                // Ends the loop as well, so the time left in the frame emits nothing.
                playing_ = false;
            }
        }
    }
}

void ParticleEffect::emit(int count, float age) {
    // With a maximum of 100 and 98 in flight, a burst of 5 gives 2, and the other 3 are dropped,
    // not owed. Room is negative if the maximum was lowered below the number in flight; the loop
    // then does not run.
    const int room = std::max(settings.maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    const glm::vec3 pull(0.0f, -kGravity * settings.gravity, 0.0f);
    for (int i = 0; i < count; ++i) {
        Particle p = spawn();
        p.age = age;
        p.velocity += pull * age;
        p.position += p.velocity * age;
        p.color.a = settings.startColor.a * std::clamp(1.0f - age / p.lifetime, 0.0f, 1.0f);
        // Born and dead within one step: never seen.
        if (p.age < p.lifetime) particles_.push_back(p);
    }
}

Particle ParticleEffect::spawn() {
    const Transform& emitter = transform();
    const float radius = std::max(settings.shapeRadius, 0.0f);
    const float phi = random_.unit() * glm::two_pi<float>();
    glm::vec3 offset(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    if (settings.shape == ParticleShape::Sphere) {
        // Equal slices of height cover equal areas of a sphere, so an even z with an even phi
        // favours no direction.
        const float z = random_.unit() * 2.0f - 1.0f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(phi), ring * std::sin(phi), z};
        // Volume grows with the cube of the radius, so the cube root keeps points from crowding
        // the centre: a draw of 0.125 lands at half the radius.
        offset = direction * (radius * std::cbrt(random_.unit()));
    } else {
        // Out of a disc on the emitter's forward axis, tilting outwards more the further from the centre.
        const float share = std::sqrt(random_.unit());
        // A draw of 0.25 gives a share of 0.5: half the disc's radius and, with a cone angle of
        // 25, a tilt of 12.5 degrees.
        const float tilt = glm::radians(settings.coneAngle) * share;
        offset = glm::vec3(std::cos(phi), std::sin(phi), 0.0f) * (radius * share);
        direction = {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt)};
    }
    Particle p;
    p.position = emitter.transformPoint(offset);
    p.velocity = emitter.transformDirection(direction) * settings.startSpeed;
    p.size = settings.startSize;
    p.color = settings.startColor;
    p.lifetime = std::max(settings.startLifetime, kShortestLife);
    return p;
}

} // namespace engine
