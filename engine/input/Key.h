// Keyboard keys, independent of any platform's key codes, with the names scripts use for them.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class Key {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// The system back key: Escape on a keyboard, the back button of a phone (the platform maps both to it).
inline constexpr Key kBackKey = Key::Escape;

// "A".."Z", "0".."9", "Space", "Enter", "Escape", "Backspace", "Tab", "Left", "Right", "Up", "Down",
// "LeftShift", "RightShift", "LeftControl", "RightControl", "F1".."F12"; Unknown for anything else.
Key keyFromName(std::string_view name);
std::string keyName(Key key);

} // namespace engine
