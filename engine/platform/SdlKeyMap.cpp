// Letters, digits and F-keys are runs in both tables; the rest are listed one by one.
#include "engine/platform/SdlKeyMap.h"

#include <array>

namespace engine {

namespace {
struct Pair {
    SDL_Keycode sdl;
    Key key;
};
// The count must match the list: with a larger one the spare pairs would be zero-filled, and code
// 0 (SDLK_UNKNOWN) would match them instead of falling through to Key::Unknown.
constexpr std::array<Pair, 16> kSingles{{{SDLK_SPACE, Key::Space},
                                         {SDLK_RETURN, Key::Enter},
                                         {SDLK_RETURN2, Key::Enter},
                                         {SDLK_KP_ENTER, Key::Enter},
                                         {SDLK_ESCAPE, Key::Escape},
                                         // The phone's back button is the system back key, as Escape is.
                                         {SDLK_AC_BACK, kBackKey},
                                         {SDLK_BACKSPACE, Key::Backspace},
                                         {SDLK_TAB, Key::Tab},
                                         {SDLK_LEFT, Key::Left},
                                         {SDLK_RIGHT, Key::Right},
                                         {SDLK_UP, Key::Up},
                                         {SDLK_DOWN, Key::Down},
                                         {SDLK_LSHIFT, Key::LeftShift},
                                         {SDLK_RSHIFT, Key::RightShift},
                                         {SDLK_LCTRL, Key::LeftControl},
                                         {SDLK_RCTRL, Key::RightControl}}};

// Holds only while Key numbers each run without gaps and in SDL's order: SDLK_c is SDLK_a + 2, so
// it becomes Key::A + 2.
Key offset(Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); }
} // namespace

// Tries the three runs first, then the single keys. Keypad digits have codes of their own outside
// the 0 to 9 run, so they come out as Unknown.
Key keyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return offset(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return offset(Key::Num0, code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return offset(Key::F1, code - SDLK_F1);
    for (const Pair& p : kSingles)
        if (p.sdl == code) return p.key;
    return Key::Unknown;
}

Key keyFromSdl(const SDL_Keysym& key) {
    const Key byCode = keyFromSdl(key.sym);
    // The key code wins; the scan code counts only when the code gave nothing. Without this the
    // translator would drop such a back press, since it discards Unknown keys.
    if (byCode == Key::Unknown && key.scancode == SDL_SCANCODE_AC_BACK) return kBackKey;
    return byCode;
}

} // namespace engine
