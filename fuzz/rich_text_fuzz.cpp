// Rich text markup from hostile bytes: the tag reader keeps every character it does not read as a tag, the
// escaped form of any text shows exactly that text, and laying the runs out with the interface's font
// (when the machine has it) never crashes or places a glyph at a non-finite point.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
// The machine's fonts come through a font source where the engine has one (fontconfig on the desktop).
#if __has_include("engine/text/FontSource.h")
#include "engine/text/FontSource.h"
#else
#include "engine/text/SystemFonts.h"
#endif
#include "engine/text/TextLayout.h"
#include "engine/ui/RichText.h"

namespace {

std::string joined(const std::vector<engine::TextRun>& runs) {
    std::string text;
    for (const auto& run : runs) text += run.text;
    return text;
}

void checkRuns(const std::vector<engine::TextRun>& runs, std::size_t markupSize) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        FUZZ_CHECK(!runs[i].text.empty(), "no run is empty");
        if (i > 0)
            FUZZ_CHECK(runs[i].color != runs[i - 1].color || runs[i].bold != runs[i - 1].bold,
                       "neighbouring runs differ in style");
    }
    FUZZ_CHECK(joined(runs).size() <= markupSize, "tags only ever remove characters");
}

engine::GlyphAtlas* atlas() {
#if __has_include("engine/text/FontSource.h")
    static const std::unique_ptr<engine::GlyphAtlas> shared =
        engine::CreateGlyphAtlas(engine::DefaultFontSource());
#else
    static const std::unique_ptr<engine::GlyphAtlas> shared = engine::CreateSystemGlyphAtlas();
#endif
    return shared.get();
}

void checkLayout(const std::vector<engine::TextRun>& runs, std::size_t size) {
    engine::GlyphAtlas* glyphs = atlas();
    if (!glyphs) return;
    // The settings vary with the input's length, so the corpus keeps plain markup files.
    engine::TextSettings settings;
    settings.fontSize = 12.0f + static_cast<float>(size % 5) * 10.0f;
    settings.wrap = size % 2 == 0;
    settings.bestFit = size % 3 == 0;
    settings.horizontal = static_cast<engine::HorizontalAlign>(size % 3);
    settings.vertical = static_cast<engine::VerticalAlign>((size / 3) % 3);
    const glm::vec2 box(40.0f + static_cast<float>(size % 7) * 60.0f,
                        30.0f + static_cast<float>(size % 4) * 50.0f);
    engine::TextLayout layout(*glyphs);
    const engine::LaidOutText laid = layout.layout(runs, box, settings);
    for (const auto& quad : laid.quads) {
        FUZZ_CHECK(std::isfinite(quad.rect.min.x) && std::isfinite(quad.rect.min.y) &&
                       std::isfinite(quad.rect.max.x) && std::isfinite(quad.rect.max.y),
                   "every glyph is placed at a finite point");
        FUZZ_CHECK(quad.line >= 0 && quad.line < laid.lineCount, "every glyph is on one of the lines");
        FUZZ_CHECK(quad.uvTopLeft.x >= 0.0f && quad.uvTopLeft.y >= 0.0f && quad.uvBottomRight.x <= 1.0f &&
                       quad.uvBottomRight.y <= 1.0f,
                   "every glyph's picture is inside the atlas");
    }
    // Measuring at the size the layout chose gives the block the layout placed.
    engine::TextSettings chosen = settings;
    chosen.fontSize = laid.fontSize;
    FUZZ_CHECK(layout.measure(runs, chosen, box.x) == laid.size, "measure and layout agree");
    if (laid.fits)
        FUZZ_CHECK(laid.size.x <= box.x + 0.01f && laid.size.y <= box.y + 0.01f, "what fits is inside");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    const glm::vec4 base(0.2f, 0.4f, 0.6f, 1.0f);

    const std::vector<engine::TextRun> runs = engine::RichText::Parse(markup, base);
    checkRuns(runs, markup.size());
    if (markup.find('<') == std::string_view::npos)
        FUZZ_CHECK(joined(runs) == markup, "text without a '<' is shown as written");

    // The same bytes as a player's text: escaped, they show exactly, in the label's own style.
    engine::RichText label;
    label.setColor(base);
    label.SetPlainText(markup);
    FUZZ_CHECK(label.displayedText() == markup, "escaped text shows exactly as given");
    for (const auto& run : label.runs())
        FUZZ_CHECK(run.color == base && !run.bold, "escaped text takes no style from its characters");

    checkLayout(runs, size);
    return 0;
}
