// Recipes for the progress and reward sounds; each is deterministic (fixed noise seeds).
#include "scenes/sounds/RewardSounds.h"

#include <cmath>

namespace sounds {

using namespace engine::synth;

namespace {

// Notes as MIDI numbers, so the tunes read as music: 60 is middle C.
float hz(float note) { return noteToHz(note); }

// A soft square-ish tone (triangle with a touch of the third harmonic), for game-like blips.
Samples blip(float frequency, float seconds, float decaySeconds) {
    Samples out = silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const double phase = static_cast<double>(frequency) * t;
        out[i] = (triangle(phase) + 0.3f * sine(3.0 * phase)) * pluckEnvelope(t, 0.003f, decaySeconds);
    }
    endSmoothly(out);
    return out;
}

} // namespace

Samples taskChange() {
    Samples out = silence(0.65f);
    mixInto(out, noiseSweep(0.35f, 500.0f, 3500.0f, 1.2f, 303), 0, 0.9f);
    mixInto(out, chime(hz(79), 0.35f, 0.18f), frameAt(0.26f), 0.45f);
    mixInto(out, chime(hz(84), 0.4f, 0.22f), frameAt(0.34f), 0.5f);
    return out;
}

Samples bubblePop() {
    Samples out = silence(0.2f);
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = 320.0f + 900.0f * (1.0f - decay(t, 0.03f));
        out[i] = sine(phase.advance(f, kRate)) * pluckEnvelope(t, 0.004f, 0.04f);
    }
    endSmoothly(out);
    return out;
}

Samples resultReveal() {
    Samples out = silence(1.1f);
    mixInto(out, thump(110.0f, 55.0f, 0.35f), 0, 1.0f);
    // The confetti cannon: a bright burst of air.
    mixInto(out, noiseSweep(0.18f, 6000.0f, 2500.0f, 0.8f, 312), frameAt(0.01f), 0.7f);
    Noise sparkle(412);
    const float pentatonic[] = {84, 86, 88, 91, 93, 96};
    for (int i = 0; i < 9; ++i) {
        const float when = 0.1f + 0.75f * static_cast<float>(i) / 9.0f + 0.04f * sparkle.unit();
        const float note = pentatonic[sparkle.below(6)];
        mixInto(out, chime(hz(note), 0.25f, 0.08f), frameAt(when), 0.18f + 0.08f * sparkle.unit());
    }
    return out;
}

Samples levelCompleteFanfare() {
    Samples out = silence(1.7f);
    const float arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        mixInto(out, marimba(hz(arpeggio[i]), 0.5f, 313 + i), frameAt(0.11f * i), 0.55f);
    const float chord[] = {60, 64, 67, 72};
    for (float note : chord) mixInto(out, electricPiano(hz(note), 1.25f, 0.8f), frameAt(0.44f), 0.22f);
    mixInto(out, chime(hz(88), 0.9f, 0.4f), frameAt(0.44f), 0.3f);
    return out;
}

Samples gemChime() {
    Samples out = silence(0.95f);
    // A quick run up an A major chord in glassy high chimes, over the tooth-done chime's A5 and E6 ...
    const float run[] = {93, 97, 100, 105};
    for (int i = 0; i < 4; ++i)
        mixInto(out, bell(hz(run[i]), 0.55f, {{1.0f, 1.0f}, {2.76f, 0.3f}, {5.4f, 0.12f}}, 0.22f),
                frameAt(0.045f * i), 0.5f - 0.05f * static_cast<float>(i));
    // ... then a few soft, very high twinkles as the stone catches the light.
    Noise twinkle(414);
    const float sparkle[] = {100, 104, 105, 109};
    for (int i = 0; i < 6; ++i) {
        const float when = 0.2f + 0.08f * static_cast<float>(i) + 0.03f * twinkle.unit();
        mixInto(out, chime(hz(sparkle[twinkle.below(4)]), 0.25f, 0.06f), frameAt(when),
                0.16f - 0.018f * static_cast<float>(i));
    }
    return out;
}

Samples toothDoneChime() {
    Samples out = silence(0.75f);
    mixInto(out, chime(hz(81), 0.4f, 0.2f), 0, 0.55f);
    mixInto(out, chime(hz(88), 0.6f, 0.3f), frameAt(0.09f), 0.6f);
    mixInto(out, chime(hz(93), 0.5f, 0.15f), frameAt(0.17f), 0.2f);
    return out;
}

Samples payoutCoins() {
    Samples out = silence(1.1f);
    Noise scatter(316);
    for (int i = 0; i < 8; ++i) {
        const float when = 0.06f * static_cast<float>(i) + 0.02f * scatter.unit();
        const float pitch = 2600.0f + 1400.0f * scatter.unit();
        mixInto(out, coinClink(pitch, 0.25f), frameAt(when), 0.3f + 0.15f * scatter.unit());
    }
    // The register's bell closes the payment.
    mixInto(out, chime(hz(91), 0.55f, 0.25f), frameAt(0.52f), 0.5f);
    mixInto(out, chime(hz(96), 0.55f, 0.25f), frameAt(0.52f), 0.3f);
    return out;
}

Samples coinCollect() {
    Samples out = silence(0.3f);
    mixInto(out, blip(hz(83), 0.07f, 0.05f), 0, 0.6f);
    mixInto(out, blip(hz(88), 0.23f, 0.09f), frameAt(0.065f), 0.7f);
    return out;
}

Samples buttonClick() {
    Samples out = tick(1800.0f, 7.0f, 0.06f, 320);
    mixInto(out, bell(1150.0f, 0.05f, {{1.0f, 1.0f}}, 0.012f), 0, 0.08f);
    return out;
}

} // namespace sounds
