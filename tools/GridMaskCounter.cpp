// The paint area's counter: more than half of its 324 cells touched reports the tooth, once.
#include "tools/GridMaskCounter.h"

#include "flow/GameManager.h"

void GridMaskCounter::onUpdate() {
    if (static_cast<float>(count) / kCells > 0.5f && !calledOnce) {
        calledOnce = true;
        if (GameManager::instance) GameManager::instance->ToothCompletion(GridRef);
        onTeethComplete.raise(GridRef);
    }
}
