// The label's nine-way alignment split into its horizontal and vertical parts.
#include "engine/text/TextSettings.h"

namespace engine {

TextSettings TextSettings::aligned(TextAlignment alignment, float fontSize) {
    TextSettings s;
    s.fontSize = fontSize;
    const int index = static_cast<int>(alignment);
    constexpr HorizontalAlign columns[] = {HorizontalAlign::Left, HorizontalAlign::Center,
                                           HorizontalAlign::Right};
    constexpr VerticalAlign rows[] = {VerticalAlign::Top, VerticalAlign::Middle, VerticalAlign::Bottom};
    s.horizontal = columns[index % 3];
    s.vertical = rows[index / 3];
    return s;
}

} // namespace engine
