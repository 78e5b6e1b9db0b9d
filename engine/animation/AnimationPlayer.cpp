// Advances the playing clip, fires its events in order and writes its pose to the object's children.
#include "engine/animation/AnimationPlayer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : Cloneable(other), playAutomatically(other.playAutomatically), defaultClip(other.defaultClip),
      clips_(other.clips_) {}

void AnimationPlayer::AddClip(AnimationClip clip) {
    clip.sortEvents();
    std::string name = clip.name;
    if (defaultClip.empty()) defaultClip = name;
    AnimationState& s = clips_[name];
    s = AnimationState{};
    s.clip = std::make_shared<const AnimationClip>(std::move(clip));
    ++changes_;
}

AnimationState* AnimationPlayer::state(std::string_view name) {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

bool AnimationPlayer::Play(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) {
        Log::error("AnimationPlayer on '" + gameObject().name() + "': no clip '" + std::string(name) + "'");
        return false;
    }
    for (auto& [other, st] : clips_)
        if (&st != s) st.playing = false;
    if (!s->playing) {
        s->playing = true;
        s->time = 0;
        rewindEvents(*s);
    }
    ++changes_;
    return true;
}

void AnimationPlayer::Stop() {
    for (auto& [name, s] : clips_) {
        s.playing = false;
        s.time = 0;
    }
    ++changes_;
}

void AnimationPlayer::Stop(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->playing = false;
        s->time = 0;
    }
    ++changes_;
}

bool AnimationPlayer::isPlaying() const {
    for (auto& [name, s] : clips_)
        if (s.playing) return true;
    return false;
}

bool AnimationPlayer::isPlaying(std::string_view name) const {
    auto it = clips_.find(name);
    return it != clips_.end() && it->second.playing;
}

void AnimationPlayer::setSpeed(std::string_view name, float value) {
    if (AnimationState* s = state(name)) s->speed = value;
    ++changes_;
}

float AnimationPlayer::speed(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second.speed;
}

void AnimationPlayer::setTime(std::string_view name, float value) {
    if (AnimationState* s = state(name)) {
        s->time = value;
        rewindEvents(*s);
    }
    ++changes_;
}

float AnimationPlayer::time(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second.time;
}

// Events at or after the current time are still to come; an event exactly at 0 fires when a clip starts.
void AnimationPlayer::rewindEvents(AnimationState& s) {
    const auto& events = s.clip->events;
    s.nextEvent = 0;
    while (s.nextEvent < events.size() && events[s.nextEvent].time < s.time) ++s.nextEvent;
}

void AnimationPlayer::onActivate() {
    if (playAutomatically && !defaultClip.empty()) Play();
}

void AnimationPlayer::onUpdate() {
    for (auto& [name, s] : clips_)
        if (s.playing) {
            advance(s, Time::deltaTime() * s.speed);
            break; // one clip at a time
        }
}

void AnimationPlayer::advance(AnimationState& s, float dt) {
    const AnimationClip& clip = *s.clip;
    const float length = std::max(clip.length, 0.0f);
    std::shared_ptr<const AnimationClip> keep = s.clip; // a handler may replace the clip
    if (dt < 0) {
        s.time = std::max(0.0f, s.time + dt);
        rewindEvents(s);
        applyPose(gameObject(), clip.sample(s.time));
        return;
    }
    if (dt == 0) return; // held: the pose stays, nothing fires

    float target = s.time + dt;
    bool ended = false;
    const unsigned before = changes_;
    const float speedUsed = s.speed; // also catches a handler writing the state directly
    // Fires the events up to `until`; false when a handler changed the playback, leaving time at its event.
    auto fireUntil = [&](float until) {
        while (s.nextEvent < clip.events.size() && clip.events[s.nextEvent].time <= until) {
            const AnimationEvent& e = clip.events[s.nextEvent++];
            s.time = e.time;
            if (!gameObject().sendMessage(e.function))
                Log::error("animation event '" + e.function + "' of clip '" + clip.name +
                           "' has no receiver on '" + gameObject().name() + "'");
            if (changes_ != before || s.speed != speedUsed || !s.playing || !isActiveAndEnabled())
                return false;
        }
        return true;
    };

    for (;;) {
        if (length > 0 && target < length) {
            if (!fireUntil(target)) break;
            s.time = target;
            break;
        }
        // Reaching the end in this step.
        if (!fireUntil(length)) break;
        if (clip.wrap == WrapMode::Loop && length > 0) {
            target -= length;
            s.time = 0;
            s.nextEvent = 0;
            continue;
        }
        s.time = length;
        ended = clip.wrap == WrapMode::Once;
        break;
    }
    // A handler that stopped the clip or played another leaves the pose to that.
    if (s.clip != keep || !s.playing) return;
    applyPose(gameObject(), clip.sample(s.time));
    if (ended) {
        s.playing = false;
        s.time = 0;
        rewindEvents(s);
    }
}

} // namespace engine
