// The player profile's side of the screen controller: the registration check at start-up, the name popup,
// and the main menu's entry animation once the name is known.
#include "engine/core/Log.h"
#include "screens/UIHandler.h"

void UIHandler::CheckIfUserIsRegistered() { engine::Log::info("UIHandler: profile check"); }
