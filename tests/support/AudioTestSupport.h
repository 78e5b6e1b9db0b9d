// Helpers for the audio tests: test tones, and measures of a rendered stereo mix.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace audio_test {

inline std::shared_ptr<engine::AudioClip> tone(float hz, float seconds, float amplitude = 0.5f,
                                               int rate = engine::AudioDevice::kSampleRate) {
    const int frames = static_cast<int>(seconds * static_cast<float>(rate));
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate));
    return std::make_shared<engine::AudioClip>("tone " + std::to_string(static_cast<int>(hz)),
                                               std::move(samples), rate);
}

// Root mean square over both channels.
inline float energy(std::span<const float> mix) {
    if (mix.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : mix) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
}

// Amplitude of one frequency in the left channel of an interleaved stereo mix (Goertzel).
inline float amplitudeAt(std::span<const float> mix, float hz, int rate = engine::AudioDevice::kSampleRate) {
    const std::size_t frames = mix.size() / 2;
    if (frames == 0) return 0.0f;
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double s0 = mix[2 * i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return static_cast<float>(2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(frames));
}

inline constexpr float kSilence = 1e-4f;

} // namespace audio_test
