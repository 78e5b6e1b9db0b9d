// The browser build's faces: the DejaVu files the page preloads into /fonts (there is no fontconfig).
#include "engine/text/FontSource.h"

namespace engine {

std::shared_ptr<FontSource> DefaultFontSource() {
    return std::make_shared<FontFilesSource>(
        FontFiles{"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"});
}

} // namespace engine
