// Turns UTF-8 text into code points for layout; malformed bytes become U+FFFD, one per bad byte.
#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Every code point of the text, in order.
std::u32string decode(std::string_view text);

} // namespace engine::utf8
