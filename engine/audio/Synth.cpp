// Oscillators, envelopes, filters and buffer helpers for synthesised sounds.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace engine::synth {

// Rounds to the nearest frame: 0.5 s at 44100 Hz is 22050. Zero, negative and NaN lengths give 0.
int framesFor(float seconds, int sampleRate) {
    return seconds > 0.0f ? static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate)) : 0;
}

// Note 69 is 440 Hz and every 12 notes double it, so 81 is 880 Hz.
float noteToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }
float dbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
// Silence has no finite level, so -1000 stands in; dbToGain() turns that back into 0, as it
// underflows a float.
float gainToDb(float gain) { return gain > 0.0f ? 20.0f * std::log10(gain) : -1000.0f; }

namespace {
// Floor makes negative phases wrap upwards: -0.25 becomes 0.75.
double fraction(double phase) { return phase - std::floor(phase); }
} // namespace

// Table lookup with linear interpolation: accurate to about 3e-7 and several times cheaper than std::sin,
// which matters when the music is built note by note at start-up.
float sine(double phase) {
    // The table has one extra entry, so index + 1 exists even for the last step.
    constexpr int kSize = 4096;
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
        return t;
    }();
    const double position = fraction(phase) * kSize;
    // A tiny negative phase can round up to a fraction of exactly 1, giving position 4096; the cap
    // then reads the last entry with weight 1.
    const int index = std::min(static_cast<int>(position), kSize - 1);
    const float weight = static_cast<float>(position - index);
    return table[index] + weight * (table[index + 1] - table[index]);
}

float triangle(double phase) {
    const double p = fraction(phase);
    // Starts at 0 like a sine: phase 0.25 gives 1, 0.5 gives 0 and 0.75 gives -1.
    return static_cast<float>(p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
}

float saw(double phase, double step) {
    const double p = fraction(phase);
    double value = 2.0 * p - 1.0;
    // polyBLEP: round off the jump over one sample each side so it does not alias into a hiss.
    if (step > 0.0) {
        // Here step is the phase advance per sample. At p = 0 the correction lifts -1 to 0, and
        // just before the wrap it lowers 1 to 0, so both sides meet; a full step away it has faded
        // to nothing.
        if (p < step) {
            const double t = p / step;
            value -= t + t - t * t - 1.0;
        } else if (p > 1.0 - step) {
            const double t = (p - 1.0) / step;
            value -= t * t + t + t + 1.0;
        }
    }
    return static_cast<float>(value);
}

// Returns the phase before the step. Wrapping keeps it small, so precision does not fade over a
// long note.
double Phase::advance(double hz, int sampleRate) {
    const double current = phase_;
    phase_ = fraction(phase_ + hz / sampleRate);
    return current;
}

float decay(float t, float seconds) { return t < 0.0f ? 0.0f : std::exp(-t / std::max(seconds, 1e-6f)); }

float pluckEnvelope(float t, float attack, float decaySeconds) {
    if (t < 0.0f) return 0.0f;
    // Reached only when attack is above 0, so the division is sound.
    if (t < attack) return t / attack;
    return decay(t - attack, decaySeconds);
}

// With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 is halfway down the decay and gives 0.75.
float adsr(float t, float attack, float decaySeconds, float sustain, float release, float noteLength) {
    if (t < 0.0f) return 0.0f;
    auto held = [&](float u) {
        if (u < attack) return u / std::max(attack, 1e-6f);
        const float d = (u - attack) / std::max(decaySeconds, 1e-6f);
        return d < 1.0f ? 1.0f + (sustain - 1.0f) * d : sustain;
    };
    if (t <= noteLength) return held(t);
    const float r = (t - noteLength) / std::max(release, 1e-6f);
    // Falls from the level reached at note end, so a note released in mid-attack does not jump.
    return r < 1.0f ? held(noteLength) * (1.0f - r) : 0.0f;
}

float hannWindow(float t, float length) {
    // Also catches a zero or negative length before the division.
    if (t <= 0.0f || t >= length) return 0.0f;
    return 0.5f - 0.5f * std::cos(kTwoPi * t / length);
}

void OnePole::setCutoff(float hz, int sampleRate) {
    // The result lies between 0 and 1: the lower the cutoff, the smaller the share of each new
    // sample taken in.
    coefficient_ = 1.0f - std::exp(-kTwoPi * std::max(hz, 1.0f) / static_cast<float>(sampleRate));
}

float OnePole::lowPass(float x) {
    state_ += coefficient_ * (x - state_);
    return state_;
}

void StateVariableFilter::set(float cutoffHz, float q, int sampleRate) {
    // The tangent runs off towards infinity at half the sample rate, so the cutoff stops at 0.45
    // of it, 19845 Hz at 44100.
    const float nyquistSafe = std::min(cutoffHz, 0.45f * static_cast<float>(sampleRate));
    g_ = std::tan(std::numbers::pi_v<float> * nyquistSafe / static_cast<float>(sampleRate));
    k_ = 1.0f / std::max(q, 0.05f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

// One step yields low-pass, band-pass and high-pass together, where low + k_ * band + high equals
// the input. ic1_ and ic2_ carry the state to the next sample, so samples must come in order.
StateVariableFilter::Output StateVariableFilter::process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

void mixInto(Samples& dst, std::span<const float> src, int offset, float gain, Wrap wrap) {
    const int size = static_cast<int>(dst.size());
    if (size == 0) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        // Wide enough that offset plus index cannot overflow an int.
        long long at = static_cast<long long>(offset) + static_cast<long long>(i);
        if (wrap == Wrap::Around) {
            at %= size;
            // The remainder keeps the sign in C++: position -1 in a buffer of 10 becomes 9.
            if (at < 0) at += size;
        } else if (at < 0 || at >= size) {
            continue;
        }
        dst[static_cast<std::size_t>(at)] += src[i] * gain;
    }
}

float peak(std::span<const float> samples) {
    float highest = 0.0f;
    for (float s : samples) highest = std::max(highest, std::abs(s));
    return highest;
}

float rms(std::span<const float> samples) {
    if (samples.empty()) return 0.0f;
    // Summed in double so that small squares are not lost in a long buffer.
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void normalizePeak(Samples& samples, float peakDb) {
    const float highest = peak(samples);
    // A silent or empty buffer has nothing to scale and would divide by zero.
    if (highest <= 0.0f) return;
    const float scale = dbToGain(peakDb) / highest;
    for (float& s : samples) s *= scale;
}

void fadeEdges(Samples& samples, int sampleRate, float fadeInSeconds, float fadeOutSeconds) {
    const int n = static_cast<int>(samples.size());
    // Each fade is cut to the buffer length; where the two overlap, their gains multiply.
    const int in = std::min(framesFor(fadeInSeconds, sampleRate), n);
    const int out = std::min(framesFor(fadeOutSeconds, sampleRate), n);
    // Over 4 frames the gains are 0, 0.25, 0.5 and 0.75; the fade-out mirrors this and ends on 0.
    for (int i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (int i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void removeDc(Samples& samples) {
    if (samples.empty()) return;
    // The 0.0 start value makes the sum run in double. Samples 0.5 and 1.5 have mean 1 and become
    // -0.5 and 0.5.
    const double mean =
        std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    for (float& s : samples) s -= static_cast<float>(mean);
}

} // namespace engine::synth
