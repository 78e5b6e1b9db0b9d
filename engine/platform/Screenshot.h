// Saves what the window's framebuffer holds as a PNG file.
#pragma once

#include <string>

namespace engine {

class PlatformWindow;

// Reads the whole drawable back (call before the swap) and writes it; false when the file cannot be written.
bool saveScreenshot(const PlatformWindow& window, const std::string& path);

} // namespace engine
