/*
 * Converts between Key values and their script names in both directions. Letters, digits and
 * function keys are computed as offsets from the first key of their run, so the enum must keep A
 * to Z, Num0 to Num9 and F1 to F12 contiguous and ascending. The remaining keys go through one
 * table that both functions search, so a new entry there works both ways.
 */
#include "engine/input/Key.h"

#include <array>

namespace engine {

namespace {
struct Named {
    Key key;
    const char* name;
};
constexpr std::array<Named, 15> kSpecial{{{Key::Space, "Space"},
                                          {Key::Enter, "Enter"},
                                          {Key::Escape, "Escape"},
                                          {Key::Backspace, "Backspace"},
                                          {Key::Tab, "Tab"},
                                          {Key::Left, "Left"},
                                          {Key::Right, "Right"},
                                          {Key::Up, "Up"},
                                          {Key::Down, "Down"},
                                          {Key::LeftShift, "LeftShift"},
                                          {Key::RightShift, "RightShift"},
                                          {Key::LeftControl, "LeftControl"},
                                          {Key::RightControl, "RightControl"},
                                          {Key::Unknown, "Unknown"},
                                          {Key::Count, "Count"}}};
} // namespace

Key keyFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
    }
    // A lone "F" was already taken as the letter above. At most two digits get here, so n cannot
    // overflow: "F12" gives 1, then 12, while "F0" and "F13" end as Unknown.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return Key::Unknown;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
        return Key::Unknown;
    }
    // The match is case-sensitive, unlike the single letters. Count is skipped because it is the
    // enum's end marker and not a key, so the name "Count" gives Unknown.
    for (auto& s : kSpecial)
        if (name == s.name && s.key != Key::Count) return s.key;
    return Key::Unknown;
}

std::string keyName(Key key) {
    const int k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z)
        return std::string(1, static_cast<char>('A' + k - static_cast<int>(Key::A)));
    if (key >= Key::Num0 && key <= Key::Num9)
        return std::string(1, static_cast<char>('0' + k - static_cast<int>(Key::Num0)));
    if (key >= Key::F1 && key <= Key::F12) {
        std::string name = "F"; // built in steps: GCC 12 warns falsely on "F" + std::to_string(...)
        name += std::to_string(k - static_cast<int>(Key::F1) + 1);
        return name;
    }
    for (auto& s : kSpecial)
        if (s.key == key) return s.name;
    return "Unknown";
}

} // namespace engine
