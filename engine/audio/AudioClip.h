// A mono PCM sound held in memory, uploaded to each audio device the first time a source there plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class OpenAlContext;

class AudioClip {
  public:
    // Samples are mono floats in [-1, 1]; a rate <= 0 makes an empty clip.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    static std::shared_ptr<AudioClip> fromPcm16(std::string name, std::span<const std::int16_t> samples,
                                                int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int frameCount() const { return static_cast<int>(samples_.size()); }
    // Length in seconds.
    float length() const;
    std::span<const float> samples() const { return samples_; }
    bool empty() const { return samples_.empty(); }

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
    std::vector<float> samples_;
    int sampleRate_;
    mutable std::vector<DeviceBuffer> buffers_;
};

} // namespace engine
