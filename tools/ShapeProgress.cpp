// A misshapen tooth is reported once, when both of its pieces are ground away.
#include "tools/ShapeProgress.h"

#include "flow/GameManager.h"
#include "flow/TeethRef.h"

void ShapeProgress::onUpdate() {
    if (calledOnce) return;
    // A piece that is gone altogether counts as ground away.
    const bool aGone = !a || !a->activeSelf();
    const bool bGone = !b || !b->activeSelf();
    if (!aGone || !bGone) return;
    calledOnce = true;
    const TeethRef* tooth = gameObject().parent() ? gameObject().parent()->getComponent<TeethRef>() : nullptr;
    if (GameManager::instance && tooth) GameManager::instance->ToothCompletion(tooth->teethPos);
}
