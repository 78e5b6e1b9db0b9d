// The PNG encoding is stb_image_write's; this is the one place its implementation is compiled.
#include "engine/platform/PngWriter.h"

#include <fstream>

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// stb calls this with encoded bytes, and `context` must be the std::ofstream that writePng passes.
// A failed write is not reported back to stb; it only marks the stream, which writePng tests at
// the end.
void appendToStream(void* context, void* data, int size) {
    static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}
} // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The sign test comes first because a negative size cast to size_t would turn huge. The
    // product is taken in size_t so it does not overflow int; a 2x3 image needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::error("writePng " + path + ": " + std::to_string(rgba.size()) + " bytes do not make a " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::error("writePng: cannot open " + path + " for writing");
        return false;
    }
    const int ok = stbi_write_png_to_func(appendToStream, &out, width, height, 4, rgba.data(), width * 4);
    // Closing flushes what is still buffered, so a late write error shows in `out` before the test
    // below.
    out.close();
    if (!ok || !out) {
        Log::error("writePng: writing " + path + " failed");
        return false;
    }
    return true;
}

} // namespace engine
