// The rich-text tag reader: a small scanner that keeps anything it does not understand as literal text.
#include "engine/ui/RichText.h"

#include <cctype>
#include <optional>

namespace engine {

namespace {

// Turns markup into styled runs in one left-to-right pass, and plain text into markup that reads
// back unchanged. Parse copies the text up to each '<', then either consumes a known tag, which
// changes the colour stack, the bold depth or the no-parse flag, or emits the '<' and moves on by
// one character. RunBuilder collects the output, and displayedText joins the runs again without
// their styles.
std::optional<glm::vec4> parseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t c = 0; c < hex.size() / 2; ++c) {
        int value = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            // The cast matters because tolower is undefined for negative char values, which bytes
            // above 127 can be.
            const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[c * 2 + k])));
            int digit;
            if (ch >= '0' && ch <= '9')
                digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                digit = ch - 'a' + 10;
            else
                return std::nullopt;
            // "80" gives 8 * 16 + 0 = 128, so a channel of about 0.502.
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

class RunBuilder {
  public:
    explicit RunBuilder(std::vector<TextRun>& runs) : runs_(runs) {}
    void append(std::string_view text, const glm::vec4& color, bool bold) {
        if (text.empty()) return;
        // Text in an unchanged style extends the last run, so a literal '<' or a tag without
        // effect does not split it.
        if (runs_.empty() || runs_.back().color != color || runs_.back().bold != bold)
            runs_.push_back({std::string(), color, bold});
        runs_.back().text.append(text);
    }

  private:
    std::vector<TextRun>& runs_;
};

constexpr std::string_view kNoParseEnd = "</noparse>";

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup, const glm::vec4& baseColor) {
    std::vector<TextRun> runs;
    RunBuilder out(runs);
    // The base colour stays at the bottom, as a closing tag pops only above it; back() is
    // therefore valid throughout.
    std::vector<glm::vec4> colors{baseColor};
    // A count, not a flag: in <b><b>x</b>y</b> the y is still bold.
    int boldDepth = 0;
    bool noParse = false;

    std::size_t i = 0;
    while (i < markup.size()) {
        const std::size_t lt = markup.find('<', i);
        out.append(markup.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i),
                   colors.back(), boldDepth > 0);
        if (lt == std::string_view::npos) break;
        i = lt;
        if (noParse) {
            // Near the end substr returns a shorter piece, which simply compares unequal. With no
            // closing tag, the rest of the markup stays literal.
            if (lower(markup.substr(i, kNoParseEnd.size())) == kNoParseEnd) {
                noParse = false;
                i += kNoParseEnd.size();
            } else {
                out.append("<", colors.back(), boldDepth > 0);
                ++i;
            }
            continue;
        }
        // The nearest '>' may belong to a later tag: in "1 < 2 <b>x</b>" the first body is " 2
        // <b", which is unknown, so only that '<' is emitted and <b> is still found.
        const std::size_t gt = markup.find('>', i + 1);
        bool known = false;
        if (gt != std::string_view::npos) {
            const std::string_view body = markup.substr(i + 1, gt - i - 1);
            const std::string name = lower(body);
            if (name == "b") {
                ++boldDepth;
                known = true;
            } else if (name == "/b" && boldDepth > 0) {
                --boldDepth;
                known = true;
            } else if (name == "/color" && colors.size() > 1) {
                colors.pop_back();
                known = true;
            } else if (name == "noparse") {
                noParse = true;
                known = true;
            } else if (name.rfind("color=#", 0) == 0) {
                // Skips the 7 characters of "color=#". Bad digits or a wrong length leave the tag
                // unknown, so it is shown as written.
                if (auto c = parseHexColor(body.substr(7))) {
                    colors.push_back(*c);
                    known = true;
                }
            }
        }
        if (known) {
            i = gt + 1;
        } else {
            // Not a tag we read: the '<' is text, and scanning resumes right after it.
            out.append("<", colors.back(), boldDepth > 0);
            ++i;
        }
    }
    return runs;
}

std::string RichText::Escape(std::string_view plain) {
    // Each '<' on its own inside a no-parse pair: even a typed "</noparse>" stays text.
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        // "a<b" becomes "a<noparse><</noparse>b", which Parse reads back as the single run "a<b".
        if (c == '<')
            out += "<noparse><</noparse>";
        else
            out += c;
    }
    return out;
}

std::string RichText::displayedText() const {
    std::string out;
    for (const auto& run : runs()) out += run.text;
    return out;
}

} // namespace engine
