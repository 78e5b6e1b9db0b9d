// UTF-8 walking by lead bytes, checking continuation bytes so malformed input never swallows good characters.
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length in bytes of a well-formed sequence starting at i, or 0 when it is malformed.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4;
    else
        return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if (!isContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    // Overlong forms, surrogates and code points past U+10FFFF.
    if (c == 0xE0 && c1 < 0xA0) return 0;
    if (c == 0xED && c1 > 0x9F) return 0;
    if (c == 0xF0 && c1 < 0x90) return 0;
    if (c == 0xF4 && c1 > 0x8F) return 0;
    return n;
}

// One step forward: a malformed byte is a character of its own.
std::size_t step(std::string_view s, std::size_t i) {
    const std::size_t n = sequenceLength(s, i);
    return n == 0 ? 1 : n;
}
} // namespace

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += step(text, i)) ++count;
    return count;
}

std::string truncate(std::string_view text, std::size_t maxCharacters) {
    std::size_t i = 0, count = 0;
    while (i < text.size() && count < maxCharacters) {
        i += step(text, i);
        ++count;
    }
    return std::string(text.substr(0, i));
}

void popBack(std::string& text) {
    if (text.empty()) return;
    // Walk back over continuation bytes to a lead byte whose sequence ends exactly at the end.
    std::size_t i = text.size() - 1;
    std::size_t back = 0;
    while (i > 0 && back < 3 && isContinuation(static_cast<unsigned char>(text[i]))) {
        --i;
        ++back;
    }
    if (sequenceLength(text, i) == text.size() - i) {
        text.resize(i);
        return;
    }
    text.pop_back(); // malformed tail: one byte is one character
}

std::string sanitizeTyped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) {
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        // C1 controls (U+0080 to U+009F) are C2 80 to C2 9F.
        const bool c1Control = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((n > 1 && !c1Control) || (n == 1 && c >= 0x20 && c != 0x7F)) out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace engine::utf8
