// Reads what GL drew back into memory, for screenshots and pixel tests.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// RGBA8 of the bound read framebuffer (the default one or an FBO), rows top-down as images store them.
// Needs a current GL context; empty when the size is not positive.
std::vector<std::uint8_t> readPixels(int width, int height);

} // namespace engine
