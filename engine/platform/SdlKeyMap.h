// SDL key codes to the engine's platform-free keys.
#pragma once

#include <SDL_keycode.h>

#include "engine/input/Key.h"

namespace engine {

// By key code, so letters follow the player's keyboard layout; Unknown for keys the engine has no name for.
Key keyFromSdl(SDL_Keycode code);

} // namespace engine
