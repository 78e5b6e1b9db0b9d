// The game's instruments, built from the engine's synthesis blocks.
#include "scenes/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sounds {

using namespace engine::synth;

// Renders the game's short voices into float buffers at kRate and provides the loop renderer that
// the tool sounds use. The one-shot voices start from silence(), fill it sample by sample, and end
// on a fade or an envelope so the cut does not click; chime, marimba and coinClink hand a table of
// partials to bell. Oscillators count phase in cycles, not radians. Noise comes from the caller's
// seed, so the same arguments give the same sound. A loop goes through renderLoop first and may
// then be turned by startAtZeroCrossing.
Samples silence(float seconds) { return Samples(static_cast<std::size_t>(framesFor(seconds, kRate)), 0.0f); }
void endSmoothly(Samples& samples) { fadeEdges(samples, kRate, 0.0f, kNoteEndFade); }
float secondsOf(const Samples& samples) { return static_cast<float>(samples.size()) / kRate; }
int frameAt(float seconds) { return framesFor(seconds, kRate); }

Samples bell(float hz, float seconds, std::initializer_list<Partial> partials, float decaySeconds) {
    Samples out = silence(seconds);
    const int attack = std::max(frameAt(0.002f), 1);
    for (const Partial& p : partials) {
        const double f = static_cast<double>(hz) * p.ratio;
        // Partials from 19845 Hz up are dropped, because anything past half the sample rate (22050
        // Hz) would fold back as a false lower tone. With hz at 4000, a ratio of 5.43 asks for
        // 21720 Hz and is skipped.
        if (f >= 0.45 * kRate) continue;
        // A partial at ratio 4 dies in half the time of the fundamental. The floor of 0.1 keeps a
        // zero or negative ratio out of the square root and the division.
        const float tau = decaySeconds / std::sqrt(std::max(p.ratio, 0.1f));
        // The decay as a per-sample factor: one multiply instead of an exp per sample.
        const float fall = std::exp(-1.0f / (tau * kRate));
        float level = p.gain;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const int k = static_cast<int>(i);
            // The level starts to fall once the linear attack is over, so the decay takes over
            // from the full gain without a step.
            const float envelope = k < attack ? p.gain * static_cast<float>(k) / attack : (level *= fall);
            out[i] += envelope * sine(f * static_cast<double>(i) / kRate);
        }
    }
    endSmoothly(out);
    return out;
}

Samples chime(float hz, float seconds, float decaySeconds) {
    // decaySeconds is the fundamental's own decay; at the default 0.35 the partial at ratio 2 gets
    // about 0.25 s.
    return bell(hz, seconds, {{1.0f, 1.0f}, {2.0f, 0.35f}, {3.01f, 0.12f}, {5.43f, 0.06f}}, decaySeconds);
}

Samples marimba(float hz, float seconds, std::uint64_t seed) {
    Samples out = bell(hz, seconds, {{1.0f, 1.0f}, {3.93f, 0.25f}, {9.2f, 0.05f}}, 0.28f);
    // The mallet's knock: a few milliseconds of low-passed noise.
    Noise noise(seed);
    OnePole lp;
    lp.setCutoff(1800.0f, kRate);
    // The limit keeps the knock inside a note shorter than 6 ms.
    const int knock = std::min(frameAt(0.006f), static_cast<int>(out.size()));
    for (int i = 0; i < knock; ++i) out[i] += 0.35f * lp.lowPass(noise.white()) * (1.0f - float(i) / knock);
    return out;
}

Samples pluck(float hz, float seconds, float brightness, std::uint64_t seed) {
    Samples out = silence(seconds);
    // The delay line holds a whole number of samples, so pitch is approximate: 440 Hz needs 100.2
    // and gets 100. At least two are kept so that a sample and its neighbour differ.
    const int period = std::max(2, static_cast<int>(std::lround(kRate / hz)));
    Samples line(static_cast<std::size_t>(period));
    Noise noise(seed);
    OnePole soften;
    soften.setCutoff(400.0f + 6000.0f * brightness, kRate);
    for (float& s : line) s = soften.lowPass(noise.white());
    // Averaging hardly touches a constant offset, so one left in the excitation would linger
    // through the note.
    removeDc(line);
    std::size_t at = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t next = (at + 1) % line.size();
        const float value = line[at];
        // Averaging with the neighbour dulls the tone on every lap, and 0.996 drains it: at 440
        // laps a second that factor alone leaves about 0.17 after one second.
        line[at] = 0.996f * 0.5f * (value + line[next]);
        out[i] = value;
        at = next;
    }
    // The line starts on filtered noise at an arbitrary level, so this voice needs a fade in as
    // well as the fade out.
    fadeEdges(out, kRate, 0.002f, kNoteEndFade);
    return out;
}

Samples electricPiano(float hz, float seconds, float noteLength) {
    Samples out = silence(seconds);
    const float indexFall = std::exp(-1.0f / (0.35f * kRate));
    const float tineFall = std::exp(-1.0f / (0.05f * kRate));
    float index = 1.4f, tineLevel = 0.25f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const double cycles = static_cast<double>(hz) * static_cast<double>(i) / kRate;
        // The index is in radians, hence the division by kTwoPi. It sinks from 1.55 towards 0.15,
        // so the note starts bright and mellows.
        const double carrier = cycles + (index + 0.15f) * sine(cycles) / engine::synth::kTwoPi;
        const float tine = tineLevel * sine(7.0 * cycles);
        out[i] = (sine(carrier) + tine) * adsr(t, 0.004f, 0.9f, 0.45f, 0.25f, noteLength);
        index *= indexFall;
        tineLevel *= tineFall;
    }
    return out;
}

Samples coinClink(float hz, float seconds) {
    return bell(hz, seconds, {{1.0f, 1.0f}, {1.47f, 0.6f}, {2.09f, 0.45f}, {2.56f, 0.3f}}, 0.12f);
}

Samples thump(float startHz, float endHz, float seconds) {
    Samples out = silence(seconds);
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float hz = endHz + (startHz - endHz) * decay(t, 0.04f);
        // The pitch changes on each sample, so phase is accumulated; multiplying the current hz by
        // t would bend the pitch wrongly.
        out[i] = sine(phase.advance(hz, kRate)) * pluckEnvelope(t, 0.003f, seconds * 0.3f);
    }
    endSmoothly(out);
    return out;
}

Samples noiseSweep(float seconds, float fromHz, float toHz, float q, std::uint64_t seed) {
    Samples out = silence(seconds);
    Noise noise(seed);
    StateVariableFilter filter;
    const float n = static_cast<float>(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float u = static_cast<float>(i) / n;
        // The sweep is geometric, so both ends must be above zero: from 500 to 2000 Hz it passes
        // 1000 at the halfway point.
        filter.set(fromHz * std::pow(toHz / fromHz, u), q, kRate);
        out[i] = filter.process(noise.white()).band * hannWindow(u, 1.0f);
    }
    return out;
}

Samples tick(float hz, float q, float seconds, std::uint64_t seed) {
    Samples out = silence(seconds);
    Noise noise(seed);
    StateVariableFilter filter;
    filter.set(hz, q, kRate);
    const int burst = frameAt(0.0015f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // After about 66 samples of noise the filter is fed zeros, and what is heard is its own
        // ringing.
        const float excitation = static_cast<int>(i) < burst ? noise.white() : 0.0f;
        out[i] = filter.process(excitation).band;
    }
    endSmoothly(out);
    return out;
}

Samples renderLoop(float seconds, std::uint64_t seed, const LoopGenerator& generator) {
    const int frames = frameAt(seconds);
    Samples noiseTable(static_cast<std::size_t>(frames));
    Noise noise(seed);
    for (float& s : noiseTable) s = noise.white();
    const LoopContext context{frames, &noiseTable};
    Samples out(static_cast<std::size_t>(frames));
    for (long long i = 0; i < 2LL * frames; ++i) {
        // The generator also runs for the period that is thrown away, in index order, because the
        // calls are what settle its filters. For a one-second loop, indices 44100 to 88199 are
        // kept as samples 0 to 44099.
        const float value = generator(i, context);
        if (i >= frames) out[static_cast<std::size_t>(i - frames)] = value;
    }
    return out;
}

void startAtZeroCrossing(Samples& loop, float searchSeconds) {
    const int n = static_cast<int>(loop.size());
    const int window = std::min(frameAt(searchSeconds), n);
    int best = 0;
    float bestLevel = std::numeric_limits<float>::max();
    for (int i = 0; i < window; ++i) {
        // Adding n - 1 wraps around, so sample 0 is compared with the last sample of the loop.
        const float previous = loop[(i + n - 1) % n];
        const bool rising = previous <= 0.0f && loop[i] >= 0.0f;
        // The penalty of 1 makes a rising crossing at 0.05 beat a falling sample at 0.001, which
        // scores 1.001. Without any crossing in the window the quietest sample wins, and ties go
        // to the earliest.
        const float level = std::abs(loop[i]) + (rising ? 0.0f : 1.0f);
        if (level < bestLevel) {
            best = i;
            bestLevel = level;
        }
    }
    std::rotate(loop.begin(), loop.begin() + best, loop.end());
}

} // namespace sounds
