// The studio splash: uncovers the logo, starts its two animations, and after five seconds covers it again
// while the game's own splash loads in the background.
#pragma once

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

class ZandoroSplash : public engine::Cloneable<ZandoroSplash, engine::Behaviour> {
  public:
    // Authored: the full-screen cover whose alpha is faded, and the logo animations (disabled until the
    // sequence enables them).
    engine::Ref<engine::Image> fade;
    engine::Ref<engine::AnimatorStateMachine> anim1;
    engine::Ref<engine::AnimatorStateMachine> anim2;

    static constexpr const char* kNextScene = "_SplashAnim";
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kAnimationDelay = 0.2f; // game time
    static constexpr float kLogoSeconds = 5.0f;    // real time

    void remapReferences(const engine::CloneMap& map) override;

  protected:
    void onStart() override;

  private:
    engine::Sequence loadSplash();
    void fadeTo(float alpha);
    static void enable(const engine::Ref<engine::AnimatorStateMachine>& animation);
};
