// The screen controller's creation and the statics it carries across scene loads.
#include "screens/UIHandler.h"

void UIHandler::ResetStatics() {
    instance.reset();
    isRestart = false;
    isNewtool = false;
    showRewarded = false;
    Rewarded.clear();
    UserName = "username";
    enumType = myEnumtype::none;
}

void UIHandler::onCreate() {
    // The controller of a destroyed scene reads as none, so the new scene's takes over.
    if (!instance) instance = this;
}
