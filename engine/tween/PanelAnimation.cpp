// Toggles a panel between its opened and closed pose on real time.
#include "engine/tween/PanelAnimation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/AlphaTarget.h"

namespace engine {

// Keeps a linear progress between 0 and 1 and moves it toward the end that open_ names. Play only
// flips that target and starts the motion; onUpdate advances it, and apply turns the progress into
// a scale or an alpha. SetClosed and SetOpened jump to an end and stop the motion without calling
// onFinished.
PanelAnimation::PanelAnimation(const PanelAnimation& other)
    : Cloneable(other), duration(other.duration), motion(other.motion), openEase(other.openEase),
      openScale(other.openScale), startsOpen(other.startsOpen), open_(other.open_), playing_(other.playing_),
      created_(other.created_), progress_(other.progress_) {}

void PanelAnimation::onCreate() {
    if (created_) return; // a clone keeps the state it was copied in
    created_ = true;
    open_ = startsOpen;
    progress_ = open_ ? 1.0f : 0.0f;
    apply();
}

void PanelAnimation::Play() {
    if (!created_) onCreate(); // played before its object was ever active
    open_ = !open_;
    playing_ = true;
}

void PanelAnimation::SetClosed() {
    // Marking it created keeps a later onCreate from overwriting this pose with startsOpen.
    created_ = true;
    open_ = false;
    playing_ = false;
    progress_ = 0.0f;
    apply();
}

void PanelAnimation::SetOpened() {
    created_ = true;
    open_ = true;
    playing_ = false;
    progress_ = 1.0f;
    apply();
}

void PanelAnimation::onUpdate() {
    if (!playing_) return;
    // With a duration of 0.25, a frame of 0.05 s moves progress by 0.2; a zero duration finishes
    // in one update.
    float step = duration > 0.0f ? Time::unscaledDeltaTime() / duration : 1.0f;
    progress_ = std::clamp(progress_ + (open_ ? step : -step), 0.0f, 1.0f);
    apply();
    // The exact comparison works because clamp returns the bound itself.
    if (progress_ == (open_ ? 1.0f : 0.0f)) {
        playing_ = false;
        // playing_ is already false, so a callback may call Play; the copy keeps the loop valid if
        // onFinished is edited.
        auto callbacks = onFinished;
        for (auto& callback : callbacks)
            if (callback) callback();
    }
}

void PanelAnimation::apply() {
    if (motion == Motion::Fade) {
        if (auto* alpha = gameObject().getComponent<AlphaTarget>()) alpha->setAlpha(progress_);
        return;
    }
    transform().setLocalScale(openScale * Ease(openEase, progress_));
}

} // namespace engine
