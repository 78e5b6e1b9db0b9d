/*
 * Stores volume, pitch, loop and mute itself and leaves the sounding to a core built on the first
 * accepted play, so a component that never plays opens no device. The setters write the stored
 * value and, once it exists, the core. Activation and deactivation pass on the enabled state, and
 * a play is dropped while the component is inactive.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSourceCore.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::AudioSource() { setNoFrameCalls(); }

// The core is not copied: the copy is silent until its own first play.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other), clip(other.clip), playOnAwake(other.playOnAwake), volume_(other.volume_),
      pitch_(other.pitch_), loop_(other.loop_), mute_(other.mute_) {}

AudioSource::~AudioSource() = default;

AudioSourceCore& AudioSource::core() {
    if (!core_) {
        core_ = std::make_unique<AudioSourceCore>(AudioSystem::device());
        core_->setVolume(volume_);
        core_->setPitch(pitch_);
        core_->setLoop(loop_);
        core_->setMute(mute_);
        core_->setEnabled(isActiveAndEnabled());
    }
    // The clip is a public field, so a change goes unnoticed until the next play, one-shots
    // included; the swap then stops the main sound.
    if (core_->clip() != clip) core_->setClip(clip);
    return *core_;
}

void AudioSource::Play() {
    if (isActiveAndEnabled()) core().Play();
}
void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (isActiveAndEnabled()) core().PlayOneShot(std::move(oneShot), volumeScale);
}
void AudioSource::Stop() {
    if (core_) core_->Stop();
}
bool AudioSource::isPlaying() const { return core_ && core_->isPlaying(); }
float AudioSource::time() const { return core_ ? core_->time() : 0.0f; }

void AudioSource::setVolume(float v) {
    volume_ = v;
    if (core_) core_->setVolume(v);
    if (core_) volume_ = core_->volume();
}
void AudioSource::setPitch(float p) {
    pitch_ = p;
    if (core_) core_->setPitch(p);
}
void AudioSource::setLoop(bool l) {
    loop_ = l;
    if (core_) core_->setLoop(l);
}
void AudioSource::setMute(bool m) {
    mute_ = m;
    if (core_) core_->setMute(m);
}

void AudioSource::onActivate() {
    // Enabling comes first, since a disabled core ignores Play().
    if (core_) core_->setEnabled(true);
    if (playOnAwake && clip) Play();
}

void AudioSource::onDeactivate() {
    if (core_) core_->setEnabled(false);
}

} // namespace engine
