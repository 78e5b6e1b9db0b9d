// The engine's one UTF-8 decoder: code points for text layout, and whole characters for typed text
// (counting, cutting, deleting, never half of one). Malformed bytes are one character each (U+FFFD when
// decoded): overlong forms, surrogates, values past U+10FFFF and truncated sequences are refused, never
// guessed at.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character starting at byte i: its code point and its length in bytes; length 0 when the bytes there
// are malformed.
struct Decoded {
    char32_t codePoint = kReplacementCharacter;
    std::size_t length = 0;
};
Decoded decodeAt(std::string_view text, std::size_t i);

// Every code point of the text, in order.
std::u32string decode(std::string_view text);

// The number of characters (code points); a malformed byte counts as one.
std::size_t length(std::string_view text);
// The text cut to at most maxCharacters whole characters.
std::string truncate(std::string_view text, std::size_t maxCharacters);
// Removes the last character (all of its bytes); nothing on an empty string.
void popBack(std::string& text);
// Typed input made safe to keep: malformed sequences and control characters (below space, DEL, U+0080 to
// U+009F) dropped.
std::string sanitizeTyped(std::string_view text);

} // namespace engine::utf8
