// 16-bit PCM WAV files: whole-file read and write, and a writer that appends as it goes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples; // interleaved, frames × channels

    int frameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

// Float samples in [-1, 1] to 16-bit, clamped; NaN becomes 0.
std::int16_t floatToPcm16(float sample);
float pcm16ToFloat(std::int16_t sample);

// Writes the whole file; false (and an error log line) if it cannot be written.
bool writeWavFile(const std::string& path, const WavData& data);
// Reads a 16-bit PCM file; nullopt (and an error log line) for anything else or a damaged file.
std::optional<WavData> readWavFile(const std::string& path);

// Appends frames to a file whose header is kept valid after every append, so a run that stops early still
// leaves a readable recording.
class WavWriter {
  public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    WavWriter(WavWriter&& other) noexcept;
    WavWriter& operator=(WavWriter&& other) noexcept;

    // Creates (truncates) the file; false if it cannot be opened.
    bool open(const std::string& path, int sampleRate, int channels);
    // Interleaved float samples; their count must be a whole number of frames.
    void append(std::span<const float> interleaved);
    void close();

    bool isOpen() const { return file_ != nullptr; }
    std::int64_t framesWritten() const { return frames_; }

  private:
    void patchHeader();

    std::FILE* file_ = nullptr;
    int channels_ = 1;
    std::int64_t frames_ = 0;
    std::vector<std::int16_t> scratch_;
};

} // namespace engine
