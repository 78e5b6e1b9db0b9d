// The keyframe animation player of an object: named clips, a default clip, per-clip speed and timed events.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// One clip's playback on a player.
struct AnimationState {
    std::shared_ptr<const AnimationClip> clip;
    // 1 plays, 0 holds the clip where it is (no events fire while held), negative plays back (without
    // events).
    float speed = 1.0f;
    float time = 0.0f;
    bool playing = false;
    size_t nextEvent = 0; // the first event of this time round not yet fired
};

// Plays one clip at a time on game time. Events fire once each, in order, as time passes over them (several
// in one long frame too), by sending the event's name to the object's behaviours. A handler that changes the
// clip's speed, time or play state, or deactivates the object, stops that frame's advance at its event.
class AnimationPlayer : public Cloneable<AnimationPlayer, Behaviour> {
  public:
    AnimationPlayer() = default;
    AnimationPlayer(const AnimationPlayer& other);

    // Plays the default clip when the behaviour is activated.
    bool playAutomatically = false;
    std::string defaultClip;

    // Adds or replaces a clip; the first one added becomes the default unless one is set.
    void AddClip(AnimationClip clip);
    // Plays the default clip.
    bool Play() { return Play(defaultClip); }
    // Plays the named clip, stopping any other; one already playing goes on where it is, otherwise it starts
    // from 0. False (and an error line) when there is no such clip.
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    // The clip's playback (speed, time), or nullptr when there is no such clip.
    AnimationState* state(std::string_view name);
    void setSpeed(std::string_view name, float speed);
    float speed(std::string_view name) const;
    // Jumps the clip's time; events are not fired for what was skipped.
    void setTime(std::string_view name, float time);
    float time(std::string_view name) const;

  protected:
    void onActivate() override;
    void onUpdate() override;

  private:
    void advance(AnimationState& s, float dt);
    void rewindEvents(AnimationState& s);

    std::map<std::string, AnimationState, std::less<>> clips_;
    // Bumped by every change from outside the advance, so that a handler's change is noticed.
    unsigned changes_ = 0;
};

} // namespace engine
