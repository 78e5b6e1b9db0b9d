// SDL key codes to the engine's platform-free keys.
#pragma once

#include <SDL_keyboard.h>
#include <SDL_keycode.h>

#include "engine/input/Key.h"

namespace engine {

// By key code, so letters follow the player's keyboard layout; Unknown for keys the engine has no name for.
Key keyFromSdl(SDL_Keycode code);
// A key event's key: by key code, and by position for the phone's back button (kBackKey) when a device
// reports its scan code without the key code.
Key keyFromSdl(const SDL_Keysym& key);

} // namespace engine
