// The interface's faces loaded from the fonts this machine has, ready to build a glyph atlas from.
#pragma once

#include <memory>

#include "engine/text/FontLocator.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

struct LoadedFonts {
    std::shared_ptr<const Font> regular;
    // Null when no bold face was found or it failed to load.
    std::shared_ptr<const Font> bold;
};

// Nothing, with an error line logged, when no usable regular face exists; the game then draws no text.
std::optional<LoadedFonts> LoadSystemFonts(const FontLocator::Places& places = {});
std::optional<LoadedFonts> LoadFonts(const FontFiles& files);
// An atlas over the system's faces, or null as above.
std::unique_ptr<GlyphAtlas> CreateSystemGlyphAtlas(const FontLocator::Places& places = {});

} // namespace engine
