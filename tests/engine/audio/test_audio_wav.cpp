// WAV files: what is written reads back the same, and damaged files are refused rather than misread.
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <fstream>
#include <unistd.h>

namespace {

std::string tempPath(const std::string& name) {
    // The process id keeps two runs of the test program at the same time from writing over each
    // other's files. Within one process the same name gives the same path, so each test picks its
    // own.
    return (std::filesystem::temp_directory_path() / ("smile_wav_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // the caller reads it. Opening also truncates, so a short case keeps no tail from a longer one
    // before it.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(WavFile, WrittenFileReadsBackUnchanged) {
    engine::WavData data;
    data.sampleRate = 22050;
    data.channels = 2;
    // Holds both ends of the 16-bit range; eight samples over two channels make four frames.
    data.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    const std::string path = tempPath("roundtrip.wav");
    ASSERT_TRUE(engine::writeWavFile(path, data));
    // A 44-byte header, then 8 samples of 2 bytes each.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 16u);
    const auto back = engine::readWavFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 22050);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->samples, data.samples);
    EXPECT_EQ(back->frameCount(), 4);
    std::filesystem::remove(path);
}

TEST(WavFile, WriterAppendsFloatsAsClampedPcm) {
    const std::string path = tempPath("writer.wav");
    {
        // The inner block ends the writer's life before the file is read. Nothing calls a close,
        // so the file has to be complete once the destructor has run.
        engine::WavWriter writer;
        ASSERT_TRUE(writer.open(path, 8000, 1));
        const float first[] = {0.0f, 0.5f, -0.5f};
        const float second[] = {2.0f, -2.0f, std::nanf("")};
        writer.append(first);
        writer.append(second);
        EXPECT_EQ(writer.framesWritten(), 6);
    }
    const auto back = engine::readWavFile(path);
    ASSERT_TRUE(back);
    // 0.5 * 32767 is 16383.5, which rounds to 16384. 2 and -2 are clamped to 1 and -1 first, so
    // the lowest value is -32767 and not -32768; NaN becomes silence.
    EXPECT_EQ(back->samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 0}));
    std::filesystem::remove(path);
}

TEST(WavFile, DamagedOrUnsupportedFilesAreRefused) {
    engine::WavData data;
    data.samples = {1, 2, 3, 4};
    const std::string good = tempPath("good.wav");
    ASSERT_TRUE(engine::writeWavFile(good, data));
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();

    std::string eightBit = bytes;
    // Byte 34 is the low byte of the bits per sample, and byte 20 below is the low byte of the
    // format tag, where 1 is PCM and 3 is float.
    eightBit[34] = 8;
    std::string floatFormat = bytes;
    floatFormat[20] = 3;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The four samples take 8 bytes, so cutting 3 leaves 5 where the data chunk's header still
    // promises 8. The first 36 bytes are the 12-byte RIFF header and the 24-byte "fmt " chunk.
    const Case cases[] = {
        {"empty", ""},
        {"not riff", "RIFX" + bytes.substr(4)},
        {"truncated in the data chunk", bytes.substr(0, bytes.size() - 3)},
        {"header only, no data chunk", bytes.substr(0, 36)},
        {"8-bit", eightBit},
        {"float samples", floatFormat},
    };
    const std::string path = tempPath("bad.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.bytes);
        // A new capture for each case, so the count covers this one read: one error per refused
        // file, not a series.
        engine::LogCapture log;
        EXPECT_FALSE(engine::readWavFile(path));
        EXPECT_EQ(log.errorCount(), 1);
    }
    EXPECT_FALSE(engine::readWavFile(tempPath("missing.wav")));
    std::filesystem::remove(path);
    std::filesystem::remove(good);
}

TEST(WavFile, UnknownChunksBeforeTheDataAreSkipped) {
    engine::WavData data;
    data.samples = {10, -10, 20};
    const std::string path = tempPath("chunks.wav");
    ASSERT_TRUE(engine::writeWavFile(path, data));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // An odd-sized "LIST" chunk (padded to even) between "fmt " and "data".
    bytes.insert(36, std::string("LIST\x03\x00\x00\x00"
                                 "abc\x00",
                                 12));
    // The size in the RIFF header is left as it was, 12 bytes short of the new length, so this
    // read also needs a reader that puts up with that mismatch.
    writeBytes(path, bytes);
    const auto back = engine::readWavFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples, data.samples);
    std::filesystem::remove(path);
}

} // namespace
