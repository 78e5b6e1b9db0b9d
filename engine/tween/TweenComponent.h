// The shared timing of the position, rotation and scale tween components: from/to, duration, delay, easing,
// looping, play forward and reverse.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tween/Easing.h"

namespace engine {

enum class TweenLoopStyle { Once, Loop, PingPong };

// Enabling plays forward: from the start when the tween had run to its end (or never ran), from where it
// stopped when it was only disabled midway (a looping wobble switched off and on carries on). A Once tween
// disables itself at either end and then calls onFinished.
class TweenComponent : public Behaviour {
  public:
    TweenComponent() = default;
    // A copy keeps the authored settings and its progress but not the finished callbacks, which belong to
    // whoever registered them on the original.
    TweenComponent(const TweenComponent& other);

    float duration = 1.0f;
    float delay = 0.0f;
    EaseType easing = EaseType::Linear;
    bool ignoreTimeScale = false;
    TweenLoopStyle style = TweenLoopStyle::Once;
    std::vector<std::function<void()>> onFinished;

    // Plays toward the end from where it is, enabling the component.
    void PlayForward() { Play(true); }
    // Plays back toward the start from where it is, enabling the component.
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the start of the current direction (the start value when forward, the end when reversed),
    // applied at once; the delay counts again.
    void ResetToBeginning();
    // Progress 0..1 before easing; setting it applies the value at once.
    float tweenFactor() const { return factor_; }
    void setTweenFactor(float factor);
    bool playingForward() const { return forward_; }

    virtual void SetStartToCurrentValue() = 0;
    virtual void SetEndToCurrentValue() = 0;

  protected:
    void onActivate() override;
    void onUpdate() override;
    // Puts the target at lerp(from, to, eased).
    virtual void apply(float eased) = 0;

  private:
    void sample() { apply(Ease(easing, factor_)); }
    void finish();

    float factor_ = 0.0f;
    bool forward_ = true;
    float delayLeft_ = 0.0f;
    bool playRequested_ = false; // enabling from Play keeps the direction it asked for
    bool reachedEnd_ = false;
    bool started_ = false; // false until the first step after a fresh start: the delay counts then
};

} // namespace engine
