// Writes RGBA8 images as PNG files (screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `rgba` holds width*height*4 bytes, rows top-down. False (and a logged reason) when the data does not
// match the size or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
// The PNG file's bytes for such an image (empty if zlib fails).
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace engine
