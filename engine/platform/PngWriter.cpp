// PNG encoding through zlib: each row filtered with Paeth (what suits rendered pictures), then one deflate
// stream. stb's own deflate took about 270 ms for a 720x1280 screenshot.
#include "engine/platform/PngWriter.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Most significant byte first, the order PNG uses for its integers: 720 (0x2D0) goes out as 00 00
// 02 D0.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Appends length, type, data and checksum. The length counts the data alone while the CRC covers
// type and data, so start is taken after the length is written and the CRC runs over size + 4
// bytes.
void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
              std::size_t size) {
    putU32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    putU32(out, static_cast<std::uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(size + 4))));
}

// Returns whichever of left (a), above (b) and upper left (c) lies closest to a + b - c. For 100,
// 110, 104 the estimate is 106, the distances are 6, 4 and 2, and 104 is returned. Ties go to a,
// then b; decoders repeat this order, so changing it corrupts pictures.
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

} // namespace

// Does not check its input: rgba must hold width * height * 4 bytes, which writePng tests before
// calling.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // One extra byte per row holds its filter type.
    std::vector<std::uint8_t> filtered((stride + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + stride * static_cast<std::size_t>(y);
        // Prediction reads the unfiltered rows, because a decoder predicts from bytes it has
        // already restored.
        const std::uint8_t* above = y > 0 ? row - stride : nullptr;
        std::uint8_t* out = filtered.data() + (stride + 1) * static_cast<std::size_t>(y);
        *out++ = 4; // Paeth
        for (std::size_t x = 0; x < stride; ++x) {
            // Four bytes back is the same channel of the pixel to the left. Neighbours outside the
            // image count as 0.
            const int a = x >= 4 ? row[x - 4] : 0;
            const int b = above ? above[x] : 0;
            const int c = above && x >= 4 ? above[x - 4] : 0;
            // The difference wraps modulo 256: 5 predicted as 10 is stored as 251, and adding 10
            // gives 5 again.
            out[x] = static_cast<std::uint8_t>(row[x] - paeth(a, b, c));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> packed(packedSize);
    // packedSize goes in as the buffer's capacity and comes back as the bytes used, hence the
    // resize below.
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    putU32(header, static_cast<std::uint32_t>(width));
    putU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter choice, no interlace
    putChunk(png, "IHDR", header.data(), header.size());
    putChunk(png, "IDAT", packed.data(), packed.size());
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The sign test must come first: a negative size cast to size_t would turn into a huge number.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::error("writePng " + path + ": " + std::to_string(rgba.size()) + " bytes do not make a " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
        return false;
    }
    const std::vector<std::uint8_t> png = encodePng(width, height, rgba);
    if (png.empty()) {
        Log::error("writePng " + path + ": the picture does not compress");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::error("writePng: cannot open " + path + " for writing");
        return false;
    }
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // Closing flushes the buffered bytes, so a late write error shows only after it.
    if (!out) {
        Log::error("writePng: writing " + path + " failed");
        return false;
    }
    return true;
}

} // namespace engine
