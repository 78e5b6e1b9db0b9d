// The player's name as it may be stored and shown: no control characters, no longer than the profile's labels
// show in full.
#pragma once

#include <string>
#include <string_view>

namespace PlayerName {

// The name field takes as many, and the profile's name label shows as many at its size.
inline constexpr int kMaxCharacters = 12;

// The typed name made safe to store: control characters and broken UTF-8 dropped, cut to kMaxCharacters
// characters. What was changed is logged in one line naming `who`.
std::string Clean(std::string_view typed, std::string_view who);

} // namespace PlayerName
