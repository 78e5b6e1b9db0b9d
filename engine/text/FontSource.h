// Where the interface's faces come from, so that each platform supplies its own: the desktop asks fontconfig
// (FontconfigSource.h); a browser build hands in a font it carries.
#pragma once

#include <memory>
#include <optional>

#include "engine/text/FontFace.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/SystemFonts.h"

namespace engine {

class FontSource {
  public:
    virtual ~FontSource() = default;
    // The faces text is drawn in; nothing (with an error line logged) when there is no usable face.
    virtual std::optional<LoadedFonts> faces() = 0;
    // A face that has a code point the faces lack, null when there is none. Asked once per code point.
    virtual std::shared_ptr<const Font> fallbackFor(char32_t /*codepoint*/, FontFace /*face*/) {
        return nullptr;
    }
};

// Faces from files given by the caller, with no fallback: a platform that carries its own font (a browser
// build's embedded files).
class FontFilesSource : public FontSource {
  public:
    explicit FontFilesSource(FontFiles files) : files_(std::move(files)) {}
    std::optional<LoadedFonts> faces() override { return LoadFonts(files_); }

  private:
    FontFiles files_;
};

// This platform's own source, for a renderer given none (the desktop: fontconfig, no override; defined
// with FontconfigSource, so a platform without fontconfig defines its own).
std::shared_ptr<FontSource> DefaultFontSource();

// An atlas over the source's faces that asks the source for the characters they lack; null when the
// source has no face (the game then draws no text).
std::unique_ptr<GlyphAtlas> CreateGlyphAtlas(const std::shared_ptr<FontSource>& source);

} // namespace engine
