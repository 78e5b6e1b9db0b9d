// One logical sound source: a clip played from the start, plus a few extra voices for one-shots on top.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioDevice;
class OpenAlContext;

// Owns its OpenAL sources and frees them when destroyed. It refers to the device weakly: if the device is
// closed first, every call becomes a no-op (isPlaying() false, time() 0), so destruction order is free.
// Sounds are 2-D: not attenuated or panned by the listener's position.
//
// Pitch 0 holds the sound where it is (OpenAL would crawl on at 1/4096 speed): the sources are paused and
// resume from the same place once the pitch is raised again; a sound started at pitch 0 waits at its start.
// While held, isPlaying() stays true.
class AudioSourceCore {
  public:
    static constexpr int kDefaultOneShotVoices = 4;
    static constexpr float kMaxPitch = 100.0f;

    explicit AudioSourceCore(AudioDevice& device, int oneShotVoices = kDefaultOneShotVoices);
    ~AudioSourceCore();
    AudioSourceCore(const AudioSourceCore&) = delete;
    AudioSourceCore& operator=(const AudioSourceCore&) = delete;

    // Changing the clip stops the main sound (one-shots play on).
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    // Clamped to [0, 1]; also scales the one-shots already playing. NaN counts as 0.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // Clamped to [0, kMaxPitch]; applies to the one-shots too. NaN is ignored.
    void setPitch(float pitch);
    float pitch() const { return pitch_; }
    // Looping applies to the main sound only; one-shots always play once.
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    // Muted sounds go on playing (time advances) but are silent.
    void setMute(bool mute);
    bool mute() const { return mute_; }
    // A disabled source stops everything and ignores Play and PlayOneShot until enabled again.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    // Plays the clip from the start; a playing main sound restarts.
    void Play();
    // Plays the clip once over whatever is playing, on the next free one-shot voice. With every voice busy
    // the oldest one-shot is cut off and reused. The gain is volume × volumeScale, clamped to [0, 1].
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops the main sound and every one-shot.
    void Stop();

    // Whether the main sound is playing (or held at pitch 0); one-shots do not count.
    bool isPlaying() const;
    int oneShotsPlaying() const;
    // The main sound's position in seconds; 0 when it is not playing.
    float time() const;

  private:
    struct Voice {
        unsigned int source = 0;
        std::shared_ptr<const AudioClip> clip; // kept while its buffer is attached to the source
        float volumeScale = 1.0f;
        bool playing = false; // started and not known to have ended
        bool held = false;    // paused by pitch 0
        std::uint64_t startedAt = 0;
    };

    std::shared_ptr<OpenAlContext> device() const;
    unsigned int createSource() const;
    void attach(Voice& voice, std::shared_ptr<const AudioClip> clip,
                const std::shared_ptr<OpenAlContext>& device);
    void start(Voice& voice);
    bool isActive(const Voice& voice) const;
    void hold(Voice& voice);
    void resume(Voice& voice);
    void stop(Voice& voice);
    void applyGain(const Voice& voice) const;
    Voice* freeOneShotVoice();

    std::weak_ptr<OpenAlContext> device_;
    std::shared_ptr<const AudioClip> clip_;
    mutable Voice main_;
    mutable std::vector<Voice> oneShots_;
    int oneShotCapacity_;
    std::uint64_t startCounter_ = 0;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool enabled_ = true;
};

} // namespace engine
