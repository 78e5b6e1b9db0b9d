// Recipes for the tool sounds; each is deterministic (fixed noise seeds).
#include "scenes/sounds/ToolSounds.h"

#include <cmath>

namespace sounds {

using namespace engine::synth;

namespace {

// |sin| strokes: `count` strokes per loop, silent at every turn (and so at the seam).
float strokes(float t, float loopSeconds, int count, float shape) {
    // Half a sine per stroke: six strokes in 1.2 s touch zero every 0.2 s.
    const float s = std::abs(std::sin(std::numbers::pi_v<float> * count * t / loopSeconds));
    // A shape below 1 fills the stroke out and one above 1 narrows it: a sine of 0.5 becomes about
    // 0.62 at 0.7 and 0.33 at 1.6.
    return std::pow(s, shape);
}

int strokeIndex(float t, float loopSeconds, int count) {
    // The remainder guards against rounding at the very end of the loop, which could otherwise
    // yield count itself.
    return static_cast<int>(t / loopSeconds * count) % count;
}

} // namespace

Samples scrubLoop() {
    constexpr float kLength = 1.2f;
    constexpr int kStrokes = 6;
    StateVariableFilter bristles, grit;
    OnePole rumble;
    rumble.setCutoff(300.0f, kRate);
    grit.set(5200.0f, 2.0f, kRate);
    // No stroke has index -1, so the first sample is sure to tune the bristles.
    int stroke = -1;
    // The filters are captured by reference and keep their state through both periods; renderLoop
    // finishes with the lambda before these locals go.
    return renderLoop(kLength, 101, [&](long long i, const LoopContext& c) {
        const float t = c.t(i);
        // Back and forth strokes sound slightly different, as a real brush does.
        if (const int now = strokeIndex(t, kLength, kStrokes); now != stroke) {
            stroke = now;
            // Even strokes sit at 2900 Hz and odd ones at 2300. An even kStrokes keeps the
            // alternation going across the seam, from stroke 5 back to stroke 0.
            bristles.set(stroke % 2 == 1 ? 2300.0f : 2900.0f, 0.9f, kRate);
        }
        const float n = c.noise(i);
        // Table entries above 0.96 let a grain through, which gives sparse crackles. The
        // multiplier must stay a whole number so that the pattern repeats each period.
        const float crackle = c.noise(i * 7 + 3) > 0.96f ? c.noise(i + 11) : 0.0f;
        const float body = bristles.process(n).band + 0.6f * grit.process(crackle).band;
        return strokes(t, kLength, kStrokes, 0.7f) * (body + 0.3f * rumble.lowPass(n));
    });
}

Samples polisherHumLoop() {
    constexpr float kLength = 1.0f;
    StateVariableFilter tone;
    tone.set(1100.0f, 0.7f, kRate);
    Samples loop = renderLoop(kLength, 102, [&](long long i, const LoopContext& c) {
        const float t = c.t(i);
        const double step = 210.0 / kRate;
        // 210, 840 and the flutter's 10 are all whole cycles in the one-second loop; a new kLength
        // or pitch must keep that true. The step is the phase gained per sample, about 0.0048 of a
        // cycle.
        const float buzz = saw(210.0 * t, step);
        const float flutter = 0.85f + 0.15f * sine(10.0 * t);
        return flutter * (tone.process(buzz).low + 0.25f * sine(840.0 * t));
    });
    // Unlike the stroke loops, the hum has no silent point at its seam, so it is turned to start
    // near zero.
    startAtZeroCrossing(loop, 0.01f);
    return loop;
}

Samples grindLoop() {
    constexpr float kLength = 0.8f;
    StateVariableFilter grit;
    grit.set(3400.0f, 1.4f, kRate);
    return renderLoop(kLength, 107, [&](long long i, const LoopContext& c) {
        const float t = c.t(i);
        // The burr chatters against the tooth 25 times a second; it rests at the seam.
        const float chatter = 0.5f - 0.5f * std::cos(kTwoPi * 25.0f * t);
        // In 0.8 s these tones make 1000 and 2000 cycles and the chatter 20, so they all meet
        // themselves at the seam.
        const float tone = 0.35f * sine(1250.0 * t) + 0.15f * sine(2500.0 * t);
        return chatter * (grit.process(c.noise(i)).band + tone);
    });
}

Samples fillingLoop() {
    constexpr float kLength = 1.6f;
    StateVariableFilter paste;
    paste.set(520.0f, 0.8f, kRate);
    Samples loop = renderLoop(kLength, 108, [&](long long i, const LoopContext& c) {
        const float t = c.t(i);
        // Two swells per loop, each rising from silence and returning to it, so the paste noise is
        // zero at the seam.
        const float swell = 0.5f - 0.5f * std::cos(kTwoPi * 2.0f * t / kLength);
        return 0.8f * swell * paste.process(c.noise(i)).band;
    });
    // Little bubbles rising in the paste, wrapped around so the loop stays seamless.
    Noise place(208);
    for (int b = 0; b < 7; ++b) {
        // Each bubble has its own slot of about 0.23 s and is shifted by 0.3 of a slot for a
        // unit() of 1, or 0.07 s. With its length of 0.05 s it then still ends before the next
        // slot.
        const float start = kLength * (static_cast<float>(b) + 0.3f * place.unit()) / 7.0f;
        const float from = 380.0f + 260.0f * place.unit();
        Samples bubble = silence(0.05f);
        Phase phase;
        for (std::size_t k = 0; k < bubble.size(); ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(bubble.size());
            // The pitch climbs to almost 1.8 times its start, for instance from 500 towards 900
            // Hz, and the window silences both ends.
            bubble[k] = sine(phase.advance(from * (1.0f + 0.8f * u), kRate)) * hannWindow(u, 1.0f);
        }
        mixInto(loop, bubble, frameAt(start), 0.25f, Wrap::Around);
    }
    // This comes after the bubbles are mixed in, since they change where the signal crosses zero.
    startAtZeroCrossing(loop, 0.01f);
    return loop;
}

Samples paintBrushLoop() {
    constexpr float kLength = 1.6f;
    constexpr int kStrokes = 4;
    StateVariableFilter air;
    OnePole cut;
    cut.setCutoff(1500.0f, kRate);
    return renderLoop(kLength, 109, [&](long long i, const LoopContext& c) {
        const float t = c.t(i);
        // Each stroke brightens as the brush speeds up across the tooth.
        if (i % 32 == 0) {
            // The position within the stroke, from 0 to just under 1: at t = 0.5 it is 0.25, which
            // puts the filter at 4125 Hz. Retuning every 32 samples saves work.
            const float within = std::fmod(t * kStrokes / kLength, 1.0f);
            air.set(3500.0f + 2500.0f * within, 0.7f, kRate);
        }
        const float swish = cut.highPass(air.process(c.noise(i)).band);
        return strokes(t, kLength, kStrokes, 1.6f) * swish;
    });
}

Samples drillWhineLoop() {
    constexpr float kLength = 1.0f;
    OnePole hiss;
    hiss.setCutoff(4000.0f, kRate);
    Samples loop = renderLoop(kLength, 111, [&](long long i, const LoopContext& c) {
        const float t = c.t(i);
        // A slow wobble in speed (FM with whole cycles per loop keeps the seam clean).
        const double phase = 880.0 * t + 880.0 * 0.004 / (kTwoPi * 6.0) * sine(6.0 * t);
        // The overtones multiply the wobbling phase rather than t, so they stay in tune with it.
        const float whine = sine(phase) + 0.4f * sine(2.0 * phase) + 0.15f * sine(3.0 * phase);
        const float motor = 0.3f * sine(220.0 * t);
        return 0.6f * whine + motor + 0.12f * hiss.highPass(c.noise(i));
    });
    startAtZeroCrossing(loop, 0.01f);
    return loop;
}

Samples pliersGrip() {
    // The bell is the longest of the three parts and sets the buffer length; the tick and thump
    // join at frame 0 so that all are heard as one impact.
    Samples out = bell(1900.0f, 0.3f, {{1.0f, 1.0f}, {2.32f, 0.7f}, {3.8f, 0.4f}, {5.1f, 0.25f}}, 0.09f);
    mixInto(out, tick(4200.0f, 3.0f, 0.03f, 202), 0, 1.2f);
    mixInto(out, thump(220.0f, 150.0f, 0.06f), 0, 0.6f);
    return out;
}

Samples pullCreak() {
    // A creak is a train of small slips, each ringing the tooth: pulses at a wavering rate into resonators.
    Samples out = silence(0.22f);
    StateVariableFilter body, squeal;
    body.set(1050.0f, 7.0f, kRate);
    squeal.set(2300.0f, 9.0f, kRate);
    OnePole soften; // rounds each slip so the creak is woody rather than clicky
    soften.setCutoff(2500.0f, kRate);
    Noise jitter(205);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The slip rate swings between 50 and 100 a second, nine times a second, with noise on
        // top.
        const double rate = 75.0 + 25.0 * std::sin(kTwoPi * 9.0f * t) + 10.0 * jitter.white();
        phase += rate / kRate;
        float pulse = 0.0f;
        if (phase >= 1.0) {
            // Subtracting 1 keeps the leftover fraction, so the average rate holds; resetting to
            // zero would lose a little at each slip.
            phase -= 1.0;
            pulse = 1.0f + 0.4f * jitter.white();
        }
        // The window length must match the length given to silence() above, or the creak would be
        // cut off or end early.
        const float env = hannWindow(t, 0.22f);
        const float slip = soften.lowPass(pulse);
        // Both resonators run on every sample, so they ring on through the zeros between slips.
        out[i] = env * (body.process(slip).band + 0.4f * squeal.process(slip).band);
    }
    return out;
}

Samples finalPullStrain() {
    Samples out = silence(0.3f);
    StateVariableFilter body;
    body.set(1700.0f, 6.0f, kRate);
    OnePole soften;
    soften.setCutoff(3000.0f, kRate);
    Phase squeak;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float u = t / 0.3f;
        // The slips speed up from 110 to 240 a second over the sound.
        phase += (110.0 + 130.0 * u) / kRate;
        float pulse = 0.0f;
        if (phase >= 1.0) {
            phase -= 1.0;
            pulse = 1.0f;
        }
        // The tooth squeaks higher as it gives.
        const float hz = 620.0f + 480.0f * u + 15.0f * std::sin(kTwoPi * 11.0f * t);
        // The squeak glides from 620 to about 1100 Hz, so its phase is accumulated.
        const float tone = 0.35f * sine(squeak.advance(hz, kRate));
        out[i] = hannWindow(u, 1.0f) * (body.process(soften.lowPass(pulse)).band + tone);
    }
    return out;
}

Samples braceSnap() {
    Samples out = silence(0.4f);
    mixInto(out, tick(3200.0f, 5.0f, 0.05f, 210), 0, 1.0f);
    // A second, lower click 28 ms after the first makes the snap two-part.
    mixInto(out, tick(2500.0f, 5.0f, 0.05f, 211), frameAt(0.028f), 1.1f);
    // The chime ends at 0.38 s, inside the 0.4 s buffer; a longer one needs a longer silence()
    // above.
    mixInto(out, chime(1318.5f, 0.35f, 0.12f), frameAt(0.03f), 0.35f);
    return out;
}

} // namespace sounds
