// Lays text (plain UTF-8 or styled runs) out in a box as glyph quads for the renderer, and measures it.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/text/FontFace.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIRect.h"

namespace engine {

// One glyph to draw. rect is in pixels relative to the box's bottom-left corner, y up (as UIRect on screen);
// the uvs address the atlas at the size it had when the layout was made.
struct GlyphQuad {
    UIRect rect;
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
    glm::vec4 color{1.0f};
    FontFace face = FontFace::Regular;
    char32_t codepoint = 0;
    int line = 0;
};

struct LaidOutText {
    std::vector<GlyphQuad> quads;
    // The text block: widest line by the lines' height.
    glm::vec2 size{0.0f};
    // The size used, smaller than asked for after a best-fit shrink.
    float fontSize = 0.0f;
    int lineCount = 0;
    // Baseline of the first line, from the box's bottom edge.
    float firstBaseline = 0.0f;
    float lineHeight = 0.0f;
    // False when the text runs outside the box (or, with best fit, still does at the smallest size).
    bool fits = true;
    // The atlas as the uvs assume it; lay out again when its width or height has changed since.
    int atlasWidth = 0;
    int atlasHeight = 0;
};

class TextLayout {
  public:
    explicit TextLayout(GlyphAtlas& atlas) : atlas_(atlas) {}

    LaidOutText layout(std::string_view utf8, glm::vec2 boxSize, const TextSettings& settings,
                       const glm::vec4& color = glm::vec4(1.0f));
    // Runs as RichText::runs() gives them: each with its colour, bold ones in the bold face.
    LaidOutText layout(const std::vector<TextRun>& runs, glm::vec2 boxSize, const TextSettings& settings);

    // The block's size at settings.fontSize, wrapped at maxWidth when settings.wrap; rasterises nothing.
    glm::vec2 measure(std::string_view utf8, const TextSettings& settings,
                      float maxWidth = std::numeric_limits<float>::infinity()) const;
    glm::vec2 measure(const std::vector<TextRun>& runs, const TextSettings& settings,
                      float maxWidth = std::numeric_limits<float>::infinity()) const;

  private:
    struct Character {
        char32_t codepoint;
        int run;
        FontFace face;
    };
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;
    };
    struct Lines {
        std::vector<Line> lines;
        float widest = 0.0f;
        bool brokeWord = false;
    };

    static std::vector<Character> characters(const std::vector<TextRun>& runs);
    const Font& fontFor(FontFace face) const { return atlas_.font(face); }
    float advance(const Character& c, const Character* previous, float size) const;
    float rangeWidth(const std::vector<Character>& chars, std::size_t begin, std::size_t end,
                     float size) const;
    Lines breakLines(const std::vector<Character>& chars, float size, float maxWidth) const;
    float blockHeight(int lineCount, float size, float lineSpacing) const;
    glm::vec2 measureCharacters(const std::vector<Character>& chars, const TextSettings& settings,
                                float maxWidth) const;
    LaidOutText place(const std::vector<Character>& chars, const std::vector<TextRun>& runs, glm::vec2 box,
                      const TextSettings& settings);

    GlyphAtlas& atlas_;
};

} // namespace engine
