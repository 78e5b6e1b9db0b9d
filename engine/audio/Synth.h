// Building blocks for synthesising sounds in code: oscillators, envelopes, seeded noise, filters, mixing.
#pragma once

#include "engine/core/Random.h"

#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace engine::synth {

using Samples = std::vector<float>;

inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

int framesFor(float seconds, int sampleRate);
// Equal temperament, A4 = note 69 = 440 Hz.
float noteToHz(float note);
float dbToGain(float db);
float gainToDb(float gain);

// Oscillators over a phase counted in cycles (only its fraction matters).
float sine(double phase);
float triangle(double phase);
// A band-limited sawtooth (polyBLEP); step is the phase increment per sample.
float saw(double phase, double step);

// Keeps a phase in [0, 1) so long sounds do not lose precision.
class Phase {
  public:
    double advance(double hz, int sampleRate);
    double value() const { return phase_; }

  private:
    double phase_ = 0.0;
};

// Uniform white noise in [-1, 1], the same for the same seed on every platform.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : random_(seed) {}
    float white() { return random_.unit() * 2.0f - 1.0f; }
    float unit() { return random_.unit(); }
    int below(int bound) { return random_.below(bound); }

  private:
    Random random_;
};

// Exponential decay from 1 with the given time constant.
float decay(float t, float seconds);
// Linear rise over attack seconds, then exponential decay.
float pluckEnvelope(float t, float attack, float decaySeconds);
// Attack, decay to sustain, release after noteLength; 0 before 0 and after the release.
float adsr(float t, float attack, float decaySeconds, float sustain, float release, float noteLength);
// A smooth 0→1→0 window over [0, length] (raised cosine).
float hannWindow(float t, float length);

// One-pole low-pass; highPass() returns the input minus the low-passed part.
class OnePole {
  public:
    void setCutoff(float hz, int sampleRate);
    float lowPass(float x);
    float highPass(float x) { return x - lowPass(x); }

  private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

// State-variable filter (trapezoidal form, stable under fast cutoff changes).
class StateVariableFilter {
  public:
    struct Output {
        float low, band, high;
    };
    void set(float cutoffHz, float q, int sampleRate);
    Output process(float x);

  private:
    float g_ = 0.0f, k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Adds src × gain into dst starting at frame offset. Wrap::Around folds whatever passes the end back to the
// start, which is how a loop's last notes ring into its first bar without a seam.
enum class Wrap { Cut, Around };
void mixInto(Samples& dst, std::span<const float> src, int offset, float gain = 1.0f, Wrap wrap = Wrap::Cut);

float peak(std::span<const float> samples);
float rms(std::span<const float> samples);
// Scales so the highest sample sits at peakDb (dBFS); silence is left alone.
void normalizePeak(Samples& samples, float peakDb);
// Short linear fades so a sound neither starts nor stops with a click.
void fadeEdges(Samples& samples, int sampleRate, float fadeInSeconds, float fadeOutSeconds);
// Removes the mean, which filters and asymmetric envelopes leave behind.
void removeDc(Samples& samples);

} // namespace engine::synth
