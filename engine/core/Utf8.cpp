// UTF-8 by lead bytes, checking every continuation byte, so malformed input never swallows good characters.
#include "engine/core/Utf8.h"

namespace engine::utf8 {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// One step forward: a malformed byte is a character of its own.
std::size_t step(std::string_view s, std::size_t i) {
    const std::size_t n = decodeAt(s, i).length;
    return n == 0 ? 1 : n;
}
} // namespace

Decoded decodeAt(std::string_view s, std::size_t i) {
    if (i >= s.size()) return {};
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return {c, 1};
    std::size_t n = 0;
    char32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return {};
    }
    if (i + n > s.size()) return {};
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (!isContinuation(b)) return {};
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong three- and four-byte forms, surrogates and values past U+10FFFF.
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return {};
    return {cp, n};
}

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = decodeAt(text, i);
        out.push_back(d.length ? d.codePoint : kReplacementCharacter);
        i += d.length ? d.length : 1;
    }
    return out;
}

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
    if (decodeAt(text, i).length == text.size() - i) {
        text.resize(i);
        return;
    }
    text.pop_back(); // malformed tail: one byte is one character
}

std::string sanitizeTyped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = decodeAt(text, i);
        if (d.length == 0) {
            ++i;
            continue;
        }
        // C0 controls, DEL and the C1 controls (U+0080 to U+009F).
        const char32_t cp = d.codePoint;
        if (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp <= 0x9F)) out.append(text.substr(i, d.length));
        i += d.length;
    }
    return out;
}

} // namespace engine::utf8
