// The system back key (Escape, and the phone's back button, which reads as Escape): it closes what lies on
// top of the menu, or opens the exit dialog from the menu itself.
#pragma once

#include "engine/scene/Behaviour.h"

class UIHandler;

class SystemBackKey : public engine::Cloneable<SystemBackKey, engine::Behaviour> {
  protected:
    void onUpdate() override;

  private:
    // One press, top-most first: the exit dialog, the menu's popups, then the exit dialog is opened.
    static void Route();
    // During a level the key is the pause panel's: it opens it, or resumes when it is open.
    static void InLevel();
    // Closes the top-most open popup of the menu; false when none is open.
    static bool CloseMenuPopup(UIHandler& ui);
};
