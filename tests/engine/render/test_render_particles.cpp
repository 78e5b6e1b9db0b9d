// Particle effects: play and stop with children, emission cycles, lifetimes, determinism and game time.
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The defaults emit one particle every 0.1 s, each living 1 s, which makes counts easy to work
// out: 0.5 s gives 5. The fixed seed keeps runs repeatable.
ParticleSettings steady(float rate = 10.0f, float lifetime = 1.0f) {
    ParticleSettings s;
    s.emissionRate = rate;
    s.startLifetime = lifetime;
    s.seed = 7;
    return s;
}

// A spray effect with a falling-dirt effect below it, as the scraper carries them.
struct Effects : ::testing::Test {
    Runtime runtime;
    Scene& scene = runtime.scenes().createScene("S");
    // The child is created under the root, which is the link that calls with children follow. Each
    // effect has its own settings and state.
    GameObject& root = scene.createObject("particle");
    GameObject& child = scene.createObject("dirtparticle", &root);
    ParticleEffect& spray = root.addComponent<ParticleEffect>(steady());
    ParticleEffect& dirt = child.addComponent<ParticleEffect>(steady());
};

TEST_F(Effects, PlayAndStopReachChildrenOnlyWhenAsked) {
    struct Case {
        bool withChildren;
        bool childPlays;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        spray.Play(c.withChildren);
        EXPECT_TRUE(spray.isPlaying());
        EXPECT_EQ(dirt.isPlaying(), c.childPlays) << c.withChildren;
        // Stopping both ends the case with neither playing, so the second case cannot inherit a
        // child started by the first.
        spray.Stop(true);
        EXPECT_FALSE(spray.isPlaying());
        EXPECT_FALSE(dirt.isPlaying());
    }
    dirt.Play();
    spray.Stop(false);
    EXPECT_TRUE(dirt.isPlaying());
    // The parent counts as alive through its child.
    EXPECT_TRUE(spray.isAlive(true));
    // Nothing has been simulated here, so spray has no particles and is not playing. Without its
    // child it is not alive.
    EXPECT_FALSE(spray.isAlive(false));
}

TEST_F(Effects, StoppedParticlesLiveOutTheirLives) {
    spray.Play(false);
    spray.simulate(0.5f);
    const std::size_t emitted = spray.particles().size();
    EXPECT_EQ(emitted, 5u);
    spray.Stop(false);
    // Emission has stopped, so the count holds, and at 0.9 s even the first particle, born at 0.1
    // s, is younger than its 1 s life.
    spray.simulate(0.4f);
    EXPECT_EQ(spray.particles().size(), emitted);
    EXPECT_TRUE(spray.isAlive(false));
    // Spread over the long step (born at 0.1 s .. 0.5 s) and fading with age: the oldest is 0.8 s into its
    // 1 s life, the youngest 0.4 s.
    float oldestAlpha = 1.0f, youngestAlpha = 0.0f;
    // Alpha falls in a straight line with age, 1 - age / lifetime: 1 - 0.8 = 0.2 for the oldest
    // and 1 - 0.4 = 0.6 for the youngest. The smallest alpha thus belongs to the oldest.
    for (const Particle& p : spray.particles()) {
        oldestAlpha = std::min(oldestAlpha, p.color.a);
        youngestAlpha = std::max(youngestAlpha, p.color.a);
    }
    EXPECT_NEAR(oldestAlpha, 0.2f, 1e-3f);
    EXPECT_NEAR(youngestAlpha, 0.6f, 1e-3f);
    // The youngest particle is now 1.1 s old, past its life. With no particles and no emission the
    // effect is no longer alive.
    spray.simulate(0.7f);
    EXPECT_TRUE(spray.particles().empty());
    EXPECT_FALSE(spray.isAlive(false));
}

TEST_F(Effects, ClearRemovesParticlesButKeepsEmitting) {
    spray.Play();
    spray.simulate(0.3f);
    dirt.simulate(0.3f);
    // Without an argument Clear leaves the child empty too. It does not touch the play state, so
    // spray goes on emitting.
    spray.Clear();
    EXPECT_TRUE(spray.particles().empty());
    EXPECT_TRUE(dirt.particles().empty());
    EXPECT_TRUE(spray.isPlaying());
}

TEST_F(Effects, PlayingAgainWhilePlayingDoesNotRestartTheCycle) {
    spray.Play(false);
    spray.simulate(1.0f);
    // A restart would put the cycle time back to 0; a second Play on a running effect has to leave
    // it at 1.
    spray.Play(false);
    EXPECT_FLOAT_EQ(spray.cycleTime(), 1.0f);
}

TEST(RenderParticles, EmissionCyclesAndBursts) {
    struct Case {
        const char* name;
        bool looping;
        int burst;
        float rate;
        float run; // seconds simulated, in steps of 0.1
        std::size_t alive;
        bool playing;
    };
    // Lifetime 10 s, so everything emitted is still there.
    const Case cases[] = {
        {"rate only, mid cycle", false, 0, 10.0f, 0.5f, 5, true},
        {"one-shot ends after its duration", false, 0, 10.0f, 3.0f, 20, false},
        {"burst at the start", false, 6, 0.0f, 0.1f, 6, true},
        {"looping bursts every cycle", true, 4, 0.0f, 4.5f, 12, true},
    };
    for (const Case& c : cases) {
        Runtime runtime;
        GameObject& o = runtime.scenes().createScene("S").createObject("O");
        ParticleSettings s = steady(c.rate, 10.0f);
        s.duration = 2.0f;
        s.looping = c.looping;
        s.burstCount = c.burst;
        auto& effect = o.addComponent<ParticleEffect>(s);
        effect.Play();
        // Rounding is needed because 0.1 has no exact float form: a quotient that lands just under
        // a whole number would lose a step if it were simply cast.
        const int steps = static_cast<int>(std::lround(c.run / 0.1f));
        for (int i = 0; i < steps; ++i) effect.simulate(0.1f);
        EXPECT_EQ(effect.particles().size(), c.alive) << c.name;
        EXPECT_EQ(effect.isPlaying(), c.playing) << c.name;
    }
}

TEST(RenderParticles, SameSeedSameParticles) {
    Runtime runtime;
    Scene& scene = runtime.scenes().createScene("S");
    // Twenty steps of 0.05 s make 1 s, so 50 particles are born, and with a 2 s life none has died
    // when they are counted.
    ParticleSettings s = steady(50.0f, 2.0f);
    s.shape = ParticleShape::Cone;
    s.gravity = 1.0f;
    auto& a = scene.createObject("A").addComponent<ParticleEffect>(s);
    auto& b = scene.createObject("B").addComponent<ParticleEffect>(s);
    a.Play();
    b.Play();
    for (int i = 0; i < 20; ++i) {
        // The two effects are stepped in turn. If they drew from one common random sequence, their
        // positions would differ here, so each needs its own generator started from the seed.
        a.simulate(0.05f);
        b.simulate(0.05f);
    }
    ASSERT_EQ(a.particles().size(), 50u);
    ASSERT_EQ(a.particles().size(), b.particles().size());
    bool spread = false;
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position) << i;
        // Equal positions would prove little if all particles sat at one point, so at least one
        // must differ from the first.
        spread |= a.particles()[i].position != a.particles()[0].position;
    }
    EXPECT_TRUE(spread);
}

TEST(RenderParticles, ConeSpraysForwardAndGravityPullsDown) {
    Runtime runtime;
    GameObject& o = runtime.scenes().createScene("S").createObject("O");
    o.transform().setPosition({0, 5, 0});
    // The rate of 0 leaves the burst as the only source, and the 5 s life keeps all 30 particles
    // through both steps.
    ParticleSettings s = steady(0.0f, 5.0f);
    s.shape = ParticleShape::Cone;
    s.burstCount = 30;
    s.startSpeed = 2.0f;
    s.shapeRadius = 0.1f;
    auto& effect = o.addComponent<ParticleEffect>(s);
    effect.Play();
    effect.simulate(0.01f);
    // The object is not rotated, so forward is +z. At speed 2 and within 26 degrees of forward,
    // the z part is at least 2 * cos(26°), about 1.80.
    for (const Particle& p : effect.particles())
        EXPECT_GT(p.velocity.z, 2.0f * std::cos(glm::radians(26.0f)));

    // This is a copy, because the next step changes the effect's own list. Pairing by index works
    // since no particle is born or dies in between.
    std::vector<Particle> before = effect.particles();
    // Settings can be changed while the effect runs. A gravity of 1 over 1 s changes the vertical
    // speed by -9.81, so the value is a multiple of normal gravity.
    effect.settings.gravity = 1.0f;
    effect.simulate(1.0f);
    ASSERT_EQ(effect.particles().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(effect.particles()[i].velocity.y - before[i].velocity.y, -9.81f, 1e-4f);
}

TEST(RenderParticles, AdvancesByGameTimeAndPlaysOnAwake) {
    Runtime runtime;
    GameObject& o = runtime.scenes().createScene("S").createObject("O");
    // The object is deactivated before the component is added, which leaves time to set
    // playOnAwake and shows that a frame on an inactive object does not start it.
    o.setActive(false);
    auto& effect = o.addComponent<ParticleEffect>(steady(10.0f, 10.0f));
    effect.playOnAwake = true;
    runtime.frame(0.1);
    EXPECT_FALSE(effect.isPlaying());
    // Activation starts the effect at once, without waiting for a frame.
    o.setActive(true);
    EXPECT_TRUE(effect.isPlaying());

    for (int i = 0; i < 5; ++i) runtime.frame(0.1);
    EXPECT_EQ(effect.particles().size(), 5u);
    // At time scale 0 the frames still run but game time stands still, so the count stays at 5.
    Time::setTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) runtime.frame(0.1);
    EXPECT_EQ(effect.particles().size(), 5u);
    // The scale is static state and would otherwise freeze the tests that run after this one.
    Time::setTimeScale(1.0f);
}

TEST(RenderParticles, CloneStartsStoppedWithTheSameSettings) {
    Runtime runtime;
    GameObject& o = runtime.scenes().createScene("S").createObject("O");
    auto& effect = o.addComponent<ParticleEffect>(steady(20.0f));
    effect.Play();
    effect.simulate(0.5f);
    // By now the original is playing and has particles. The clone takes over the settings but
    // neither the play state nor the particles.
    GameObject& copy = Instantiate(o);
    auto* cloned = copy.getComponent<ParticleEffect>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_FALSE(cloned->isPlaying());
    EXPECT_TRUE(cloned->particles().empty());
    EXPECT_EQ(cloned->settings.emissionRate, 20.0f);
}

} // namespace

namespace {

TEST(RenderParticles, OneLongStepEmitsLikeManyShortOnes) {
    Runtime runtime;
    Scene& scene = runtime.scenes().createScene("S");
    auto& longStep = scene.createObject("A").addComponent<ParticleEffect>(steady(10.0f, 5.0f));
    auto& shortSteps = scene.createObject("B").addComponent<ParticleEffect>(steady(10.0f, 5.0f));
    longStep.Play();
    shortSteps.Play();
    // The births within one long step must be spread over it, as in the stopping test. If all were
    // born at its end, the ages would be equal instead of running 0.1 s apart.
    longStep.simulate(1.0f);
    for (int i = 0; i < 10; ++i) shortSteps.simulate(0.1f);
    ASSERT_EQ(longStep.particles().size(), shortSteps.particles().size());
    for (std::size_t i = 0; i < longStep.particles().size(); ++i)
        EXPECT_NEAR(longStep.particles()[i].age, shortSteps.particles()[i].age, 1e-4f) << i;
}

} // namespace
