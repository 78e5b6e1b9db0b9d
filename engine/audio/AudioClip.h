// A mono PCM sound held in memory, uploaded to each audio device the first time a source there plays it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class OpenAlContext;

class AudioClip {
  public:
    // Makes the same samples again, for a clip that lets them go once uploaded.
    using Remake = std::function<std::vector<float>()>;

    // Samples are mono floats in [-1, 1]; a rate <= 0 makes an empty clip. With `remake`, which must give
    // exactly these samples, the clip may let its own copy go after an upload (releaseAfterUpload).
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, Remake remake = {});
    static std::shared_ptr<AudioClip> fromPcm16(std::string name, std::span<const std::int16_t> samples,
                                                int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int frameCount() const { return frames_; }
    // Length in seconds.
    float length() const;
    // The samples this clip holds: none once a remakeable clip has let them go (holdsSamples()).
    std::span<const float> samples() const { return samples_; }
    bool holdsSamples() const { return !samples_.empty(); }
    bool empty() const { return frames_ == 0; }

    // A process that plays through one device needs a clip's samples only until OpenAL has its own copy:
    // with true, remakeable clips drop theirs after each upload, and a later device gets them made again.
    static void releaseAfterUpload(bool release) { releaseAfterUpload_.store(release); }
    static bool releasesAfterUpload() { return releaseAfterUpload_.load(); }

    // The OpenAL buffer holding this clip on that device, created on first use; 0 if it cannot be made.
    // Sources that play the clip must keep it alive while the buffer is attached to them.
    unsigned int bufferFor(const std::shared_ptr<OpenAlContext>& device) const;

  private:
    struct DeviceBuffer {
        std::weak_ptr<OpenAlContext> device;
        std::uint64_t deviceId = 0;
        unsigned int buffer = 0;
    };

    std::string name_;
    mutable std::vector<float> samples_;
    int frames_ = 0;
    int sampleRate_;
    Remake remake_;
    mutable std::vector<DeviceBuffer> buffers_;
    static inline std::atomic<bool> releaseAfterUpload_{false};
};

} // namespace engine
