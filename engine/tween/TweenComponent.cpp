// Advances a tween component's progress on its clock and applies the eased value.
#include "engine/tween/TweenComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

// Steps factor_ through 0 to 1 and hands its eased value to the derived class's apply through
// sample. Play sets the direction and enables the component; onActivate decides between a restart
// and carrying on; onUpdate uses up the delay, advances the factor and follows the loop style. A
// Once tween ends in finish.
TweenComponent::TweenComponent(const TweenComponent& other)
    : Behaviour(other), duration(other.duration), delay(other.delay), easing(other.easing),
      ignoreTimeScale(other.ignoreTimeScale), style(other.style), factor_(other.factor_),
      forward_(other.forward_), delayLeft_(other.delayLeft_), reachedEnd_(other.reachedEnd_),
      started_(other.started_) {}

void TweenComponent::Play(bool forward) {
    forward_ = forward;
    reachedEnd_ = false;
    if (enabled()) return;
    // onActivate reads this flag during setEnabled; without it, enabling would turn the direction
    // back to forward.
    playRequested_ = true;
    setEnabled(true);
    playRequested_ = false;
}

void TweenComponent::ResetToBeginning() {
    factor_ = forward_ ? 0.0f : 1.0f;
    delayLeft_ = delay;
    started_ = false;
    reachedEnd_ = false;
    sample();
}

void TweenComponent::setTweenFactor(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    sample();
}

void TweenComponent::onActivate() {
    if (!playRequested_) {
        forward_ = true;
        if (reachedEnd_ || factor_ >= 1.0f) {
            factor_ = 0.0f;
            started_ = false;
        }
    }
    // A tween disabled partway through its delay keeps what is left of it; only a fresh start
    // counts the whole delay.
    if (!started_) delayLeft_ = delay;
    reachedEnd_ = false;
    if (delayLeft_ <= 0.0f) sample();
}

void TweenComponent::onUpdate() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    started_ = true;
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // Time past the delay counts as motion: 0.02 s left and a 0.05 s frame give a dt of 0.03.
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    float step = duration > 0.0f ? dt / duration : 2.0f; // a zero duration jumps to the end
    factor_ += forward_ ? step : -step;

    switch (style) {
    case TweenLoopStyle::Once:
        if (factor_ >= 1.0f || factor_ <= 0.0f) {
            factor_ = std::clamp(factor_, 0.0f, 1.0f);
            sample();
            finish();
            return;
        }
        break;
    case TweenLoopStyle::Loop:
        // Keeps the fraction in either direction: 1.25 becomes 0.25, and -0.25 becomes 0.75.
        if (factor_ > 1.0f || factor_ < 0.0f) factor_ -= std::floor(factor_);
        break;
    case TweenLoopStyle::PingPong:
        // Reflect off either end, as often as a long frame needs.
        while (factor_ > 1.0f || factor_ < 0.0f) {
            // A factor of 2.5 becomes -0.5, then 0.5; the two flips leave the direction as it was.
            factor_ = factor_ > 1.0f ? 2.0f - factor_ : -factor_;
            forward_ = !forward_;
        }
        break;
    }
    sample();
}

void TweenComponent::finish() {
    reachedEnd_ = true;
    // Disabling comes before the callbacks, so a Play from one of them finds the component off and
    // enables it again.
    setEnabled(false);
    // A callback may play the tween again or add callbacks; walk a copy.
    auto callbacks = onFinished;
    for (auto& callback : callbacks)
        if (callback) callback();
}

} // namespace engine
