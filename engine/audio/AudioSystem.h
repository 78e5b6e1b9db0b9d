// The process's audio output: one device that every audio source plays on, kept moving with the frames.
#pragma once

#include <string>

namespace engine {

class AudioDevice;

class AudioSystem {
  public:
    // The system output (falls back to a loopback mix when there is none).
    static void openOutput();
    // A deterministic mix rendered with the frames; optionally recorded to a WAV file (headless runs, tests).
    static void openLoopback(const std::string& recordWavPath = {});
    // No device at all, for a run that nobody listens to: every source stays silent and costs nothing (an
    // OpenAL context alone holds about 8 MB).
    static void openSilent();
    static void close();
    static bool isOpen();
    // The device in use; opens a silent loopback mix on first use when nothing was opened.
    static AudioDevice& device();
    // Advances a loopback mix by a frame's real time; nothing for a real device. The frame loop calls it.
    static void advance(float realSeconds);
};

} // namespace engine
