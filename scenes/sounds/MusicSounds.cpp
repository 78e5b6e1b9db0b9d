// The music loop and the level-failed tunes, written as note lists played by the game's instruments.
#include "scenes/sounds/MusicSounds.h"

#include <cmath>

namespace sounds {

using namespace engine::synth;

namespace {

constexpr float kBeat = 0.5f; // 120 beats a minute
// Changing the bar count means rewriting the tables too: missing rows in the chord and bass arrays
// would read as note 0, and the melody is written out for sixteen beats.
constexpr int kBars = 4;
constexpr float kLoopSeconds = kBars * 4 * kBeat;

struct Note {
    float beat; // from the start of the loop
    float note; // MIDI number
    float beats = 1.0f;
};

int beatFrame(float beat) { return frameAt(beat * kBeat); }

// Notes that ring past the end of the loop continue at its start: the seam is inaudible.
void place(Samples& loop, const Samples& sound, float beat, float gain) {
    // The last bass pluck starts on beat 15, at 7.5 s, and lasts 0.7 s, so its final 0.2 s lands
    // on the loop's opening.
    mixInto(loop, sound, beatFrame(beat), gain, Wrap::Around);
}

void addChords(Samples& loop) {
    const float chords[kBars][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const float hits[][2] = {{0.0f, 1.4f}, {1.5f, 0.9f}, {3.0f, 0.9f}}; // beat, held beats
    for (int bar = 0; bar < kBars; ++bar)
        for (const auto& hit : hits)
            for (float note : chords[bar]) {
                // A hit held 1.4 beats is released after 0.7 s; the extra 0.3 s of buffer leaves
                // room for its release, which overlaps the next hit at 0.75 s.
                const float held = hit[1] * kBeat;
                place(loop, electricPiano(noteToHz(note), held + 0.3f, held), bar * 4 + hit[0], 0.12f);
            }
}

void addBass(Samples& loop) {
    const float roots[kBars] = {48, 45, 41, 43};
    // Intervals are semitones above the bar's root: in the first bar, beat 2 plays 48 + 7 = 55, a
    // fifth up.
    const float pattern[][2] = {{0.0f, 0.0f}, {1.5f, 0.0f}, {2.0f, 7.0f}, {3.0f, 0.0f}}; // beat, interval
    // Counting up from a fixed seed gives each pluck its own excitation, yet the same music on
    // every run.
    std::uint64_t seed = 500;
    for (int bar = 0; bar < kBars; ++bar)
        for (const auto& step : pattern)
            place(loop, pluck(noteToHz(roots[bar] + step[1]), 0.7f, 0.35f, ++seed), bar * 4 + step[0], 0.5f);
}

void addMelody(Samples& loop) {
    const Note melody[] = {
        {0.0f, 76},  {0.5f, 79},  {1.0f, 81},  {1.5f, 79},  {2.0f, 76},    {2.5f, 74},  {3.0f, 72, 2},  // C
        {4.0f, 72},  {4.5f, 76},  {5.5f, 81},  {6.0f, 79},  {7.0f, 76, 2},                              // Am
        {8.0f, 77},  {8.5f, 81},  {9.0f, 84},  {9.5f, 81},  {10.0f, 79},   {10.5f, 77}, {11.0f, 76, 2}, // F
        {12.0f, 74}, {13.0f, 79}, {13.5f, 83}, {14.0f, 81}, {14.5f, 79},   {15.5f, 74},                 // G
    };
    std::uint64_t seed = 600;
    // Ring time outlasts the written beats: one beat (0.5 s) rings 0.65 s, two beats 0.95 s, so
    // neighbouring notes overlap.
    for (const Note& n : melody)
        place(loop, marimba(noteToHz(n.note), 0.35f + 0.3f * n.beats, ++seed), n.beat, 0.32f);
}

void addPercussion(Samples& loop) {
    const Samples kick = thump(95.0f, 52.0f, 0.25f);
    for (int beat = 0; beat < kBars * 4; beat += 2) place(loop, kick, static_cast<float>(beat), 0.35f);
    for (int eighth = 0; eighth < kBars * 8; ++eighth) {
        const bool offbeat = eighth % 2 == 1;
        Samples shaker = noiseSweep(0.05f, 7000.0f, 9000.0f, 0.8f, 700 + eighth);
        place(loop, shaker, eighth * 0.5f, offbeat ? 0.12f : 0.05f);
    }
}

Samples sadTrombone() {
    const float notes[] = {67, 66, 65, 64};
    Samples out = silence(2.1f);
    float at = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const float length = last ? 1.0f : 0.36f;
        // The extra 0.15 s holds the release. The next note starts only 0.04 s after this one's
        // length, so the tail sounds beneath it.
        Samples tone = silence(length + 0.15f);
        StateVariableFilter mute;
        Phase phase;
        const float f = noteToHz(notes[i]);
        for (std::size_t k = 0; k < tone.size(); ++k) {
            const float t = static_cast<float>(k) / kRate;
            // The "wah" of a plunger mute: the filter opens after each note starts.
            mute.set(500.0f + 900.0f * (1.0f - decay(t, 0.12f)) * decay(t, 0.5f), 1.6f, kRate);
            // Only the last note wavers, by up to 1.2% at 5 Hz, with the depth growing from zero
            // over its first half second.
            const float vibrato =
                last ? 0.012f * std::sin(kTwoPi * 5.0f * t) * std::min(t * 2.0f, 1.0f) : 0.0f;
            // Cycles per frame at the bent pitch; it must use the same frequency as the phase
            // advance beside it.
            const double step = f * (1.0f + vibrato) / kRate;
            const float raw = saw(phase.advance(f * (1.0f + vibrato), kRate), step);
            tone[k] = mute.process(raw).low * adsr(t, 0.03f, 0.2f, 0.8f, 0.15f, length);
        }
        mixInto(out, tone, frameAt(at), 0.7f);
        at += length + 0.04f;
    }
    return out;
}

Samples fallingMarimba() {
    // Long enough for the closing chord, which starts at 0.7 s and lasts 1.2 s.
    Samples out = silence(1.9f);
    const float notes[] = {76, 72, 69, 64};
    for (int i = 0; i < 4; ++i)
        mixInto(out, marimba(noteToHz(notes[i]), 0.6f, 800 + i), frameAt(0.17f * i), 0.5f);
    for (float note : {57.0f, 60.0f, 64.0f})
        mixInto(out, electricPiano(noteToHz(note), 1.2f, 0.7f), frameAt(0.7f), 0.2f);
    return out;
}

Samples slideDown() {
    Samples out = silence(1.1f);
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float u = std::min(t / 0.75f, 1.0f);
        // Interpolating by ratio makes the fall sound even: halfway through, the pitch is about
        // 381 Hz, not the 440 Hz midpoint. The clamp on u then holds 220 Hz under the 3% wobble.
        const float f = 660.0f * std::pow(220.0f / 660.0f, u) * (1.0f + 0.03f * std::sin(kTwoPi * 7.0f * t));
        // The phase is accumulated because the pitch keeps changing; multiplying frequency by time
        // would bend it wrongly.
        const double p = phase.advance(f, kRate);
        out[i] = (sine(p) + 0.25f * triangle(2.0 * p)) * adsr(t, 0.02f, 0.3f, 0.7f, 0.25f, 0.8f);
    }
    mixInto(out, thump(140.0f, 70.0f, 0.3f), frameAt(0.78f), 0.6f);
    return out;
}

} // namespace

Samples musicLoop() {
    Samples loop = silence(kLoopSeconds);
    addChords(loop);
    addBass(loop);
    addMelody(loop);
    addPercussion(loop);
    // This comes last because it rotates the buffer: beat 0 may no longer sit at frame 0, so a
    // layer placed afterwards would be out of time.
    startAtZeroCrossing(loop, 0.005f);
    return loop;
}

Samples failedJingle(std::size_t n) {
    switch (n) {
    case 0: return sadTrombone();
    case 1: return fallingMarimba();
    // Takes 2 and anything above, so a further tune needs its own case as well as a higher
    // kFailedJingleCount.
    default: return slideDown();
    }
}

} // namespace sounds
