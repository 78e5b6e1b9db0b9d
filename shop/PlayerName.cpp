// The name check both confirm buttons share.
#include "shop/PlayerName.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace PlayerName {

std::string Clean(std::string_view typed, std::string_view who) {
    // Cleaning comes before the cut, so dropped characters don't use up the limit; input of
    // nothing but control characters comes back as an empty name.
    std::string name = engine::utf8::sanitizeTyped(typed);
    if (name.size() != typed.size())
        engine::Log::info(std::string(who) + ": the typed name held control characters or broken text; " +
                          "they are left out of the stored name");
    // The limit counts characters, not bytes: twelve two-byte letters fill 24 bytes and still pass
    // uncut.
    if (engine::utf8::length(name) > static_cast<std::size_t>(kMaxCharacters)) {
        name = engine::utf8::truncate(name, static_cast<std::size_t>(kMaxCharacters));
        engine::Log::info(std::string(who) + ": the typed name is longer than " +
                          std::to_string(kMaxCharacters) + " characters; it is stored cut to \"" + name +
                          "\"");
    }
    return name;
}

} // namespace PlayerName
