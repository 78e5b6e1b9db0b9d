// The in-level pause and the level-end panels.
#include "screens/UIHandler.h"

// the level-complete sequence comes with the level screens
void UIHandler::LevelCompleted() {}

// the level-failed sequence comes with the level screens
void UIHandler::LevelFailed() {}
