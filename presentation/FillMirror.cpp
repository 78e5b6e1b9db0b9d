// Copies the source bar's fill into this object's image every frame.
#include "presentation/FillMirror.h"

void FillMirror::onLateUpdate() {
    auto* image = gameObject().getComponent<engine::Image>();
    if (image && source) image->setFillAmount(source->fillAmount());
}
