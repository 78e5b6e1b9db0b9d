// Touch 0 or the mouse, folded into one pointer for the widgets.
#include "engine/ui/UIPointer.h"

#include "engine/input/Input.h"

namespace engine {

UIPointer UIPointer::read() {
    UIPointer p;
    if (Input::touchCount() > 0) {
        // With the mouse acting as touch 0 this is the mouse too, so it is never followed twice.
        const Touch t = Input::getTouch(0);
        p.position = t.position;
        p.pressed = t.phase == TouchPhase::Began;
        p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.canceled = t.phase == TouchPhase::Canceled;
        p.held = !p.released;
        return p;
    }
    p.position = Input::pointerPosition();
    p.pressed = Input::pointerDown(0);
    p.released = Input::pointerUp(0);
    p.canceled = Input::pointerCanceled(0);
    p.held = Input::pointerHeld(0);
    return p;
}

} // namespace engine
