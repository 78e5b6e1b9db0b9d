// A text label whose string may carry simple colour and bold tags, split into styled runs for the renderer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/Text.h"

namespace engine {

// One stretch of text drawn in one style.
struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};
    bool bold = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Tags: <color=#rrggbb> or <color=#rrggbbaa> ... </color> (nested colours restore the outer one), <b> ...
// </b>, and <noparse> ... </noparse> (shown literally). Anything else that looks like a tag, an unmatched
// closing tag or a '<' without its '>' is shown as written. Text typed by the player goes through
// SetPlainText, which escapes it, so it is never read as tags.
class RichText : public Cloneable<RichText, Text> {
  public:
    RichText() = default;
    explicit RichText(std::string markup) { setText(std::move(markup)); }

    // Shows these characters exactly, whatever they contain; text() then holds the escaped markup.
    void SetPlainText(std::string_view plain) { setText(Escape(plain)); }
    // The styled runs of the current markup, drawn with the label's colour where no colour tag applies.
    std::vector<TextRun> runs() const { return Parse(text(), color()); }
    // The characters shown, tags removed: for SetPlainText content, exactly what was given.
    std::string displayedText() const;

    static std::string Escape(std::string_view plain);
    static std::vector<TextRun> Parse(std::string_view markup, const glm::vec4& baseColor = glm::vec4(1.0f));
};

} // namespace engine
