// Font files loaded into faces, ready to build a glyph atlas from.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/text/Font.h"

namespace engine {

// The files of the faces. bold is empty when there is only a regular face (bold text then uses it).
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
};

struct LoadedFonts {
    std::shared_ptr<const Font> regular;
    // Null when no bold face was found or it failed to load.
    std::shared_ptr<const Font> bold;
};

// Nothing, with an error line logged, when the regular face cannot be loaded; a broken bold file only
// costs the bold look.
std::optional<LoadedFonts> LoadFonts(const FontFiles& files);

} // namespace engine
