// Loading the located faces, where a broken bold file costs only the bold look.
#include "engine/text/SystemFonts.h"

#include "engine/core/Log.h"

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

std::optional<LoadedFonts> LoadSystemFonts(const FontLocator::Places& places) {
    const std::optional<FontFiles> files = FontLocator::find(places);
    // Silent here, since FontLocator::find logs its own error line.
    if (!files) return std::nullopt;
    return LoadFonts(*files);
}

std::unique_ptr<GlyphAtlas> CreateSystemGlyphAtlas(const FontLocator::Places& places) {
    std::optional<LoadedFonts> fonts = LoadSystemFonts(places);
    if (!fonts) return nullptr;
    return std::make_unique<GlyphAtlas>(fonts->regular, fonts->bold);
}

} // namespace engine
