// The game's instruments: short synthesised voices (bells, marimba, plucks, noise swishes) that the sound
// recipes arrange into effects and music.
#pragma once

#include "engine/audio/Synth.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace sounds {

using engine::synth::Samples;

inline constexpr int kRate = 44100;

Samples silence(float seconds);
// Notes are cut to the length asked for; this fade keeps the cut from clicking inside a tune.
inline constexpr float kNoteEndFade = 0.012f;
void endSmoothly(Samples& samples);
float secondsOf(const Samples& samples);
int frameAt(float seconds);

// A struck metal bar: partials at the given ratios of hz, higher ones dying faster.
struct Partial {
    float ratio;
    float gain;
};
Samples bell(float hz, float seconds, std::initializer_list<Partial> partials, float decaySeconds);
// A bright, friendly chime (glockenspiel-like ratios).
Samples chime(float hz, float seconds, float decaySeconds = 0.35f);
// Wooden mallet: fundamental plus the fourth partial a marimba bar has, and a soft knock.
Samples marimba(float hz, float seconds, std::uint64_t seed);
// Plucked string (Karplus-Strong), warm and round; seed picks the excitation.
Samples pluck(float hz, float seconds, float brightness, std::uint64_t seed);
// Electric piano (two-operator FM with a decaying index).
Samples electricPiano(float hz, float seconds, float noteLength);
// A small coin hitting others: a cluster of high inharmonic partials.
Samples coinClink(float hz, float seconds);
// A low soft drum: a sine falling in pitch.
Samples thump(float startHz, float endHz, float seconds);
// Band-passed noise whose centre sweeps from fromHz to toHz under a smooth window.
Samples noiseSweep(float seconds, float fromHz, float toHz, float q, std::uint64_t seed);
// A short resonant tick (button, clasp): a noise impulse ringing a band-pass at hz.
Samples tick(float hz, float q, float seconds, std::uint64_t seed);

// Loops. Each generator is evaluated over two periods and the second is kept, so every filter has settled
// into the periodic state and the last sample leads straight into the first. Generators must be periodic in
// the loop length (whole numbers of cycles) and may read noise(i), which repeats every period.
struct LoopContext {
    int frames;
    const Samples* noiseTable;
    float noise(long long i) const { return (*noiseTable)[static_cast<std::size_t>(i % frames)]; }
    float t(long long i) const { return static_cast<float>(i % frames) / static_cast<float>(kRate); }
};
using LoopGenerator = std::function<float(long long index, const LoopContext& context)>;
Samples renderLoop(float seconds, std::uint64_t seed, const LoopGenerator& generator);
// Turns a loop so it begins at the quietest rising zero crossing near its start, so playing it from the
// top does not click; turning a periodic signal keeps its seam smooth.
void startAtZeroCrossing(Samples& loop, float searchSeconds);

} // namespace sounds
