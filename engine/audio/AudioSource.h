// An audio source on a scene object: a clip with volume, pitch and looping, plus one-shots over it.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioSourceCore;

// Pitch 0 holds the sound still; raising it resumes from the same place. Disabling the component stops
// it and ignores plays until enabled again.
class AudioSource : public Cloneable<AudioSource, Behaviour> {
  public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;
    float time() const;

    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool l);
    bool mute() const { return mute_; }
    void setMute(bool m);

  protected:
    void onActivate() override;
    void onDeactivate() override;

  private:
    AudioSourceCore& core();

    std::unique_ptr<AudioSourceCore> core_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
};

} // namespace engine
