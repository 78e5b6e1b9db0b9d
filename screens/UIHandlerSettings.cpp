// The settings panel and its switches.
#include "screens/UIHandler.h"

// the saved switches' indicators come with the settings panel
void UIHandler::RestoreSettings() {}
