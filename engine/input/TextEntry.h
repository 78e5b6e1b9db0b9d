// Whether some text field is taking typed text right now, and where it is on the screen. The platform layer
// reads it each frame: it starts the system's text input (on a touch screen, the on-screen keyboard) while a
// field asks for it and stops it when none does.
#pragma once

#include "engine/ui/UIRect.h"

namespace engine {

class TextEntry {
  public:
    // A field took the focus; `area` is its rectangle in screen pixels (origin bottom-left).
    static void Request(const UIRect& area);
    // The focused field let go.
    static void Release();
    static bool requested();
    static UIRect area();
};

} // namespace engine
