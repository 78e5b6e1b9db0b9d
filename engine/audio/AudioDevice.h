// The audio output: a real sound device, or the loopback device that mixes on request (headless runs, tests).
#pragma once

#include "engine/audio/WavFile.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class OpenAlContext;

// Sources and clips refer to the device weakly: closing (or destroying) the device first is safe, they
// just fall silent. The mix is always this rate and channel count, float samples.
class AudioDevice {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // The system's default output (or the named one). A machine without sound still runs the game: if no
    // real device opens, this logs an error and falls back to a loopback device.
    static AudioDevice openDefault(const std::string& deviceName = {});
    // A device that produces sound only when asked to render, faster than real time and deterministic.
    // With a path, every rendered frame is also appended to that 16-bit WAV file.
    static AudioDevice openLoopback(const std::string& recordWavPath = {});

    AudioDevice() = default; // closed
    ~AudioDevice();
    AudioDevice(AudioDevice&&) noexcept;
    AudioDevice& operator=(AudioDevice&&) noexcept;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const { return context_ != nullptr; }
    bool isLoopback() const;
    void close();

    // Loopback only: mixes the next frames and returns them interleaved (frames × kChannels), valid until
    // the next render. A real or closed device returns silence of the same size, so callers need no branch.
    std::span<const float> renderSamples(int frames);
    std::span<const float> renderSeconds(float seconds);
    // Keeps a loopback mix moving with the frame clock (sources end, positions advance) when nobody reads
    // it; fractions of a frame carry over. Nothing to do on a real device, which runs by itself.
    void advance(float seconds);

    // A loopback device opened with a WAV path that could be written.
    bool isRecording() const { return recording_.isOpen(); }

    // Overall gain of everything on this device, clamped to [0, 1].
    void setMasterGain(float gain);

    std::shared_ptr<OpenAlContext> context() const { return context_; }

  private:
    explicit AudioDevice(std::shared_ptr<OpenAlContext> context);
    bool startRecording(const std::string& path);

    std::shared_ptr<OpenAlContext> context_;
    std::vector<float> mix_;
    WavWriter recording_;
    double pendingFrames_ = 0.0;
};

} // namespace engine
