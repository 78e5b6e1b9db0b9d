// The studio splash sequence, step by step.
#include "screens/ZandoroSplash.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/ValueTween.h"

using engine::WaitGame;
using engine::WaitReal;

// Each reference the sequence uses passes through the map; a new reference field needs its own
// line here.
void ZandoroSplash::remapReferences(const engine::CloneMap& map) {
    fade = map.remap(fade);
    anim1 = map.remap(anim1);
    anim2 = map.remap(anim2);
}

void ZandoroSplash::onStart() { StartSequence("loadSplash", loadSplash()); }

engine::Sequence ZandoroSplash::loadSplash() {
    // The fade is not awaited: it takes 0.5 s, so the animations start at 0.2 s while the cover is
    // still clearing.
    fadeTo(0.0f);
    co_await WaitGame(kAnimationDelay);
    enable(anim1);
    enable(anim2);
    co_await WaitReal(kLogoSeconds);
    // The load is requested right after this fade starts, without waiting for the cover to become
    // opaque.
    fadeTo(1.0f);
    engine::Runtime::current().scenes().LoadSceneAsync(kNextScene);
}

void ZandoroSplash::fadeTo(float alpha) {
    engine::Image* cover = fade.get();
    if (!cover) {
        // Without its cover the splash still hands over; it only skips the fade.
        engine::Log::error("ZandoroSplash: no fade image");
        return;
    }
    // The tween calls both lambdas after this function has returned, so they hold a Ref and test
    // it each time rather than keep the raw pointer.
    engine::Ref<engine::Image> image = fade;
    engine::Tween::Alpha(
        cover->gameObject(), [image] { return image ? image->alpha() : 0.0f; },
        [image](float a) {
            if (image) image->setAlpha(a);
        },
        alpha, kFadeSeconds);
}

void ZandoroSplash::enable(const engine::Ref<engine::AnimatorStateMachine>& animation) {
    if (auto* a = animation.get())
        a->setEnabled(true);
    else
        engine::Log::error("ZandoroSplash: a logo animation is missing");
}
