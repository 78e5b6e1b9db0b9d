// Small UTF-8 helpers for typed text: counting, cutting and deleting whole characters, never half of one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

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
