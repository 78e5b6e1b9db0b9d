// The read-back plus the PNG writer, sized by the window so callers cannot mismatch the two.
#include "engine/platform/Screenshot.h"

#include "engine/platform/PlatformWindow.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/ReadPixels.h"

namespace engine {

bool saveScreenshot(const PlatformWindow& window, const std::string& path) {
    const glm::ivec2 size = window.drawableSize();
    return writePng(path, size.x, size.y, readPixels(size.x, size.y));
}

} // namespace engine
