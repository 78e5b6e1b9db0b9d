// Reading and writing of 16-bit PCM WAV files (RIFF, little-endian, "fmt " then "data" chunks).
#include "engine/audio/WavFile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace engine {

namespace {

// The samples start at this offset, right after the fixed layout that fillHeader writes.
constexpr int kHeaderBytes = 44;

void put16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// Shifting out one byte at a time, lowest first, gives little-endian output whatever the host's
// byte order.
void put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
}

std::uint16_t get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t get32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Fills all 44 bytes for 16-bit samples. The RIFF size leaves out its own first 8 bytes, hence 36
// plus the data. Stereo at 44100 Hz gives a block size of 4 and a byte rate of 176400.
void fillHeader(unsigned char* h, int sampleRate, int channels, std::uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1); // PCM
    put16(h + 22, static_cast<std::uint16_t>(channels));
    put32(h + 24, static_cast<std::uint32_t>(sampleRate));
    put32(h + 28, static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(h + 32, static_cast<std::uint16_t>(channels * 2));
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, dataBytes);
}

// Replaces whatever out held, two bytes per sample.
void encodeSamples(std::span<const std::int16_t> samples, std::vector<unsigned char>& out) {
    out.resize(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        put16(&out[2 * i], static_cast<std::uint16_t>(samples[i]));
}

} // namespace

std::int16_t floatToPcm16(float sample) {
    // NaN is the one value that differs from itself. It has to go before the clamp, which would
    // let it through to lrint.
    if (!(sample == sample)) return 0;
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // Scaling by 32767 on both sides keeps the range symmetric: -1 gives -32767, so -32768 is
    // never produced. In the default rounding mode 0.5 becomes 16383.5 and rounds to 16384.
    return static_cast<std::int16_t>(std::lrint(clamped * 32767.0f));
}

// Inverse of floatToPcm16 for the values it produces. A file may also hold -32768, which lands
// slightly below -1.
float pcm16ToFloat(std::int16_t sample) { return static_cast<float>(sample) / 32767.0f; }

bool writeWavFile(const std::string& path, const WavData& data) {
    // The channel test comes first because the remainder at the end divides by it. A sample count
    // that is not a whole number of frames is refused before the file is created or truncated.
    if (data.channels <= 0 || data.sampleRate <= 0 || data.samples.size() % data.channels != 0) {
        Log::error("wav: refusing to write a malformed sound to " + path);
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::error("wav: cannot create " + path);
        return false;
    }
    unsigned char header[kHeaderBytes];
    fillHeader(header, data.sampleRate, data.channels, static_cast<std::uint32_t>(data.samples.size() * 2));
    std::vector<unsigned char> bytes;
    encodeSamples(data.samples, bytes);
    out.write(reinterpret_cast<const char*>(header), kHeaderBytes);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        Log::error("wav: failed writing " + path);
        return false;
    }
    return true;
}

std::optional<WavData> readWavFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error("wav: cannot open " + path);
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    auto fail = [&](const char* why) -> std::optional<WavData> {
        Log::error(std::string("wav: ") + why + ": " + path);
        return std::nullopt;
    };
    // The length test must come first, since both comparisons read within these 12 bytes. The RIFF
    // size field is not checked; the chunk walk relies on the real file length.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    WavData data;
    bool haveFormat = false;
    std::size_t pos = 12;
    // Walks the chunks, each an 8-byte header and a body. Unknown kinds are skipped, and fewer
    // than 8 leftover bytes end the search.
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const std::uint32_t size = get32(chunk + 4);
        const std::size_t body = pos + 8;
        // The loop condition guarantees that body is within the file, so this subtraction cannot
        // wrap.
        if (size > bytes.size() - body) return fail("chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return fail("format chunk too short");
            const unsigned char* f = bytes.data() + body;
            if (get16(f) != 1 || get16(f + 14) != 16) return fail("only 16-bit PCM is supported");
            data.channels = get16(f + 2);
            data.sampleRate = static_cast<int>(get32(f + 4));
            // A rate too large for int turns negative in the cast above and is rejected here.
            // Channels must be nonzero because the data branch divides by them.
            if (data.channels <= 0 || data.sampleRate <= 0) return fail("bad channel count or rate");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return fail("data before format");
            // Rounds down to whole frames: 11 bytes of stereo hold 5 samples, of which 4 are kept.
            const std::size_t count = size / 2 / data.channels * data.channels;
            data.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                data.samples[i] = static_cast<std::int16_t>(get16(bytes.data() + body + 2 * i));
            // The first data chunk ends the read; anything after it is ignored.
            return data;
        }
        pos = body + size + (size & 1); // chunks are padded to even sizes
    }
    return fail("no data chunk");
}

WavWriter::~WavWriter() { close(); }

// Nulling the source's handle leaves one owner, so the file is closed once. The scratch buffer
// stays behind because append refills it before use.
WavWriter::WavWriter(WavWriter&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), channels_(other.channels_), frames_(other.frames_) {}

WavWriter& WavWriter::operator=(WavWriter&& other) noexcept {
    // Without this test, assigning a writer to itself would close the file it is meant to keep.
    if (this != &other) {
        close();
        file_ = std::exchange(other.file_, nullptr);
        channels_ = other.channels_;
        frames_ = other.frames_;
    }
    return *this;
}

bool WavWriter::open(const std::string& path, int sampleRate, int channels) {
    // Whatever was being recorded is closed first, even when the arguments are then rejected.
    close();
    if (sampleRate <= 0 || channels <= 0) return false;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        Log::error("wav: cannot create " + path);
        return false;
    }
    channels_ = channels;
    frames_ = 0;
    unsigned char header[kHeaderBytes];
    // Zero data bytes make this a complete, empty recording until the first append, and the flush
    // hands it to the system at once.
    fillHeader(header, sampleRate, channels, 0);
    std::fwrite(header, 1, kHeaderBytes, file_);
    std::fflush(file_);
    return true;
}

void WavWriter::append(std::span<const float> interleaved) {
    if (!file_ || interleaved.empty()) return;
    scratch_.resize(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), scratch_.begin(), floatToPcm16);
    std::vector<unsigned char> bytes;
    encodeSamples(scratch_, bytes);
    // patchHeader leaves the file position at byte 44, so without this seek the next block would
    // overwrite the first samples.
    std::fseek(file_, 0, SEEK_END);
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    frames_ += static_cast<std::int64_t>(interleaved.size()) / channels_;
    patchHeader();
}

// Rewrites the two size fields at the offsets fillHeader uses, then flushes. After 100 stereo
// frames the data size is 400 and the RIFF size 436. The file must be open.
void WavWriter::patchHeader() {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames_ * channels_ * 2);
    unsigned char sizes[4];
    put32(sizes, 36 + dataBytes);
    std::fseek(file_, 4, SEEK_SET);
    std::fwrite(sizes, 1, 4, file_);
    put32(sizes, dataBytes);
    std::fseek(file_, 40, SEEK_SET);
    std::fwrite(sizes, 1, 4, file_);
    std::fflush(file_);
}

// Does nothing when no file is open, which the destructor, open and move assignment rely on. The
// frame count survives, so it can still be read afterwards.
void WavWriter::close() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace engine
