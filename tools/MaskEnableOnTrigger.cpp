// A paint cell: the cursor's first contact shows its paint and counts it; the cell then stops colliding.
#include "tools/MaskEnableOnTrigger.h"

#include "engine/physics/Collider.h"

void MaskEnableOnTrigger::onCreate() {
    rotationTween = gameObject().getComponent<engine::TweenRotation>();
    spriteMask = gameObject().getComponent<engine::SpriteMask>();
}

void MaskEnableOnTrigger::onTriggerContact(engine::Collider& other) {
    if (!other.gameObject().compareTag("Cursor")) return;
    engine::Collider* own = gameObject().getComponent<engine::Collider>();
    // Contacts already queued in the step that switched the collider off count nothing more.
    if (own && !own->enabled()) return;
    if (spriteMask) spriteMask->setEnabled(true);
    if (rotationTween) rotationTween->setEnabled(true);
    if (gridMaskCounter) gridMaskCounter->count = gridMaskCounter->count + 1;
    if (own) own->setEnabled(false);
}
