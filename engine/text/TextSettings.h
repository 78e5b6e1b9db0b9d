// How a block of text is placed in its box: size, alignment, wrapping and shrinking to fit.
#pragma once

#include "engine/ui/Text.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextSettings {
    // Em size in screen pixels (a label's font size times the canvas scale).
    float fontSize = 36.0f;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    // Breaks lines between words at the box width; a word wider than the box breaks between characters.
    bool wrap = true;
    // Shrinks the size (whole pixels, not below minFontSize) until the text fits the box with words whole.
    bool bestFit = false;
    float minFontSize = 10.0f;
    // A multiple of the font's own baseline-to-baseline distance.
    float lineSpacing = 1.0f;

    // The two axes of a label's nine-way alignment.
    static TextSettings aligned(TextAlignment alignment, float fontSize);
};

} // namespace engine
