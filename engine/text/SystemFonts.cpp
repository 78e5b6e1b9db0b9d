// Loading the located faces, where a broken bold file costs only the bold look.
#include "engine/text/SystemFonts.h"

#include "engine/core/Log.h"
#include "engine/text/FontSource.h"

namespace engine {

// The regular face is loaded first because its failure ends the load before the bold file is
// tried.
std::optional<LoadedFonts> LoadFonts(const FontFiles& files) {
    std::string error;
    std::shared_ptr<const Font> regular = Font::loadFile(files.regular, &error);
    if (!regular) {
        Log::error("text: " + error + "; text is not drawn");
        return std::nullopt;
    }
    LoadedFonts fonts{regular, nullptr};
    // An identical path is not loaded twice; bold then stays null, which the atlas already treats
    // as a request for the regular face.
    if (!files.bold.empty() && files.bold != files.regular) {
        fonts.bold = Font::loadFile(files.bold, &error);
        if (!fonts.bold) Log::error("text: " + error + "; bold text uses the regular face");
    }
    return fonts;
}

std::unique_ptr<GlyphAtlas> CreateGlyphAtlas(const std::shared_ptr<FontSource>& source) {
    if (!source) return nullptr;
    std::optional<LoadedFonts> fonts = source->faces();
    if (!fonts) return nullptr;
    auto atlas = std::make_unique<GlyphAtlas>(fonts->regular, fonts->bold);
    // The atlas keeps the source alive for as long as it may ask it.
    atlas->setFallback(
        [source](char32_t codepoint, FontFace face) { return source->fallbackFor(codepoint, face); });
    return atlas;
}

} // namespace engine
