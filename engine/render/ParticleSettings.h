// What a particle effect emits and how its particles move: the authored settings and one live particle.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

enum class ParticleShape { Sphere, Cone };

struct ParticleSettings {
    float duration = 5.0f; // seconds of one emission cycle
    bool looping = true;
    float emissionRate = 10.0f; // particles per second while emitting
    int burstCount = 0;         // particles at the start of every cycle
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.1f;
    glm::vec4 startColor{1.0f};
    // Times the world's gravity (9.81 down along -y); 0 for none.
    float gravity = 0.0f;
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 0.5f;
    float coneAngle = 25.0f; // degrees from the emitter's forward at the rim of the cone
    int maxParticles = 1000;
    // 0: drawn once from the game's random source at the first Play; otherwise every Play repeats one
    // pattern.
    std::uint64_t seed = 0;
};

// World-space state of one particle, as a renderer draws it.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float size = 0.1f;
    glm::vec4 color{1.0f}; // the start colour with its alpha faded by the share of life used
    float age = 0.0f;
    float lifetime = 1.0f;
};

} // namespace engine
