// One twinkle on the front of every tooth, played one after another when a level is complete.
#include "scenes/clinic/TeethShineAuthoring.h"

#include "engine/render/ParticleEffect.h"
#include "flow/TeethRef.h"
#include "scenes/art/ToolEffectsArt.h"
#include "scenes/art/ToothMesh.h"

namespace clinic_authoring {

namespace {

// In front of the crown, toward the close-up camera.
constexpr glm::vec3 kInFront{0.0f, 0.0f, 0.04f};

// Overrides the stock sparkle to fire once: with no steady emission and no looping, the burst's 14
// particles are all it emits, which stays under the cap of 20. Raising the burst past 20 means
// raising maxParticles too.
engine::ParticleSettings shineParticles() {
    engine::ParticleSettings s = art::SparkleParticles();
    s.duration = 0.6f;
    s.looping = false;
    s.emissionRate = 0.0f;
    s.burstCount = 14;
    s.startLifetime = 0.7f;
    s.startSpeed = 0.35f;
    s.startSize = 0.07f;
    s.startColor = {1.0f, 0.98f, 0.86f, 1.0f};
    s.gravity = 0.0f;
    s.shape = engine::ParticleShape::Sphere;
    s.shapeRadius = 0.06f;
    s.maxParticles = 20;
    return s;
}

} // namespace

void BuildTeethShine(engine::Scene& scene, const MouthStageParts& mouth, UIHandler& ui) {
    // The mouth must already be built, with each entry of teethPositions filled, because the loop
    // below dereferences them unchecked.
    engine::GameObject& shine = scene.createObject("TeethShine", mouth.mouth.get());
    engine::GameObject& lower = scene.createObject("Lower", &shine);
    engine::GameObject& upper = scene.createObject("Upper", &shine);
    for (int p = 0; p < art::kTeethCount; ++p) {
        engine::GameObject& tooth = *mouth.teethPositions[static_cast<std::size_t>(p)];
        const TeethRef* ref = tooth.getComponent<TeethRef>();
        // A tooth without a TeethRef, or whose TeethRef has no particle, falls back to its own
        // position.
        const glm::vec3 front =
            ref && ref->particle ? ref->particle->transform().position() : tooth.transform().position();
        const bool isUpper = art::IsUpperTooth(p);
        engine::GameObject& sparkle =
            scene.createObject("Sparkle_" + std::to_string(p), isUpper ? &upper : &lower);
        // Set in world space after parenting, so kInFront is an offset along the world's z
        // whatever the tooth's own rotation.
        sparkle.transform().setPosition(front + kInFront);
        auto& effect = sparkle.addComponent<engine::ParticleEffect>(shineParticles());
        (isUpper ? ui._UperTeethParticle : ui._LowerTeethParticle).emplace_back(&effect);
    }
    // Only the groups are switched off; the sparkles stay active themselves, so activating a group
    // is enough to bring back its row.
    lower.setActive(false);
    upper.setActive(false);
}

} // namespace clinic_authoring
