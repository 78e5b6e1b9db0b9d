// fontconfig queries: a match for the family, and a sorted list for a character the faces lack.
#include "engine/text/FontconfigSource.h"

#include <cstdlib>
#include <system_error>

#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& path) {
    // The error_code overload reports failure through ec instead of throwing, so a missing or
    // unreadable path simply counts as no file.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// A bold face beside a given regular one: "Name-Bold.ttf" next to "Name.ttf".
fs::path siblingBold(const fs::path& regular) {
    const fs::path bold =
        regular.parent_path() / (regular.stem().string() + "-Bold" + regular.extension().string());
    // An empty path is how FontFiles says there is no bold face.
    return isFile(bold) ? bold : fs::path();
}

FcConfig* asConfig(void* config) { return static_cast<FcConfig*>(config); }

// Only the first face of a plain font file: the loader reads no collections.
std::optional<fs::path> fileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    // The string handed out belongs to the pattern, so it is copied into a path here, before
    // match() destroys the pattern.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    // A pattern without an index passes as face 0. Any other index is refused because
    // Font::loadFile takes only a path and could not be told which face to read.
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0) return std::nullopt;
    const fs::path path(reinterpret_cast<const char*>(file));
    const std::string ext = path.extension().string();
    if (ext != ".ttf" && ext != ".otf" && ext != ".TTF" && ext != ".OTF") return std::nullopt;
    return path;
}

} // namespace

std::shared_ptr<FontSource> DefaultFontSource() { return std::make_shared<FontconfigSource>(); }

FontconfigSource::Settings FontconfigSource::fromEnvironment(std::string_view overrideVariable) {
    Settings settings;
    if (overrideVariable.empty()) return settings;
    // Stored before the look-up, so locate() can suggest the variable in its error even when it is
    // unset. The std::string also gives getenv the terminator a string_view does not promise.
    settings.overrideSource = overrideVariable;
    if (const char* value = std::getenv(settings.overrideSource.c_str()); value && *value)
        settings.overrideFile = value;
    return settings;
}

FontconfigSource::FontconfigSource() : FontconfigSource(Settings{}) {}
FontconfigSource::FontconfigSource(Settings settings) : settings_(std::move(settings)) {}

FontconfigSource::~FontconfigSource() {
    if (config_) FcConfigDestroy(asConfig(config_));
}

// One query in two forms: without a code point it takes fontconfig's single best match, with one
// it walks a sorted list. Callers load config_ first; while that is null the answer is nothing.
std::optional<fs::path> FontconfigSource::match(bool bold, std::optional<char32_t> codepoint) const {
    if (!config_) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(settings_.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (codepoint) {
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, *codepoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        // The pattern holds its own reference to the set, so this releases only the local one.
        FcCharSetDestroy(wanted);
    }
    // Both substitutions must come before the match or sort: the first applies the configuration's
    // rules, the second fills in properties still unset.
    FcConfigSubstitute(asConfig(config_), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    std::optional<fs::path> found;
    FcResult result = FcResultNoMatch;
    if (!codepoint) {
        // The family when installed, else fontconfig's nearest face (another sans).
        if (FcPattern* font = FcFontMatch(asConfig(config_), pattern, &result)) {
            found = fileOf(font);
            FcPatternDestroy(font);
        }
    } else if (FcFontSet* fonts = FcFontSort(asConfig(config_), pattern, FcFalse, nullptr, &result)) {
        // Nearest first; the first plain file that really has the character.
        for (int i = 0; i < fonts->nfont && !found; ++i) {
            FcCharSet* has = nullptr;
            // The sort ranks by closeness and does not promise coverage, so each candidate's own
            // character set is checked.
            if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
                !FcCharSetHasChar(has, *codepoint))
                continue;
            // Stays empty for a collection or another file type, and the loop then goes on to the
            // next face.
            found = fileOf(fonts->fonts[i]);
        }
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    return found;
}

std::optional<FontFiles> FontconfigSource::locate() {
    // Only a successful choice is kept; after a failure the next call searches again.
    if (chosen_) return chosen_;
    if (settings_.overrideFile) {
        if (isFile(*settings_.overrideFile))
            return chosen_ = FontFiles{*settings_.overrideFile, siblingBold(*settings_.overrideFile)};
        // A wrong setting should be visible, but the installed font still beats drawing no text at all.
        Log::error(
            "text: " + (settings_.overrideSource.empty() ? "the font override" : settings_.overrideSource) +
            " names no font file: " + settings_.overrideFile->string());
    }
    // Loaded only when needed: an override that names a file returns above without it, which is
    // why fallbackFor() has the same line.
    if (!config_) config_ = FcInitLoadConfigAndFonts();
    if (!config_) {
        Log::error("text: fontconfig cannot load its configuration; text is not drawn");
        return std::nullopt;
    }
    const std::optional<fs::path> regular = match(false, std::nullopt);
    if (!regular) {
        Log::error("text: fontconfig finds no font for \"" + settings_.family +
                   "\" (install fonts-dejavu-core" +
                   (settings_.overrideSource.empty() ? "" : " or set " + settings_.overrideSource) +
                   "); text is not drawn");
        return std::nullopt;
    }
    const std::optional<fs::path> bold = match(true, std::nullopt);
    // With no bold installed, the nearest match can be the regular file again. Bold is then left
    // empty, so the same file is not loaded twice.
    chosen_ = FontFiles{*regular, bold && *bold != *regular ? *bold : fs::path()};
    Log::info("text: " + chosen_->regular.string() +
              (chosen_->bold.empty() ? "" : ", " + chosen_->bold.string()));
    return chosen_;
}

std::optional<LoadedFonts> FontconfigSource::faces() {
    const std::optional<FontFiles> files = locate();
    if (!files) return std::nullopt;
    std::optional<LoadedFonts> fonts = LoadFonts(*files);
    if (fonts) {
        // Entering the main faces by file lets fallbackFor() share them when fontconfig names the
        // same file for a character.
        loaded_[files->regular] = fonts->regular;
        if (fonts->bold) loaded_[files->bold] = fonts->bold;
    }
    return fonts;
}

std::shared_ptr<const Font> FontconfigSource::fallbackFor(char32_t codepoint, FontFace face) {
    if (!config_) config_ = FcInitLoadConfigAndFonts();
    const std::optional<fs::path> file = match(face == FontFace::Bold, codepoint);
    if (!file) return nullptr;
    // A reference into the map, so the face loaded below is stored for later characters that lead
    // to the same file.
    std::shared_ptr<const Font>& font = loaded_[*file];
    if (!font) {
        std::string error;
        font = Font::loadFile(*file, &error);
        if (!font) Log::error("text: fallback face " + error);
    }
    // The loaded font has the last word, whatever character set fontconfig listed for the file.
    return font && font->hasGlyph(codepoint) ? font : nullptr;
}

} // namespace engine
