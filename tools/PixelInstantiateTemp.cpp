// Fills each active cell of the paint area with its own copy of the pixel template, before the first frame.
#include "tools/PixelInstantiateTemp.h"

#include "engine/scene/World.h"
#include "tools/MaskEnableOnTrigger.h"

void PixelInstantiateTemp::onStart() {
    if (!pixelTemplate) return;
    for (MaskEnableOnTrigger* cell : gameObject().getComponentsInChildren<MaskEnableOnTrigger>())
        if (cell->isActiveAndEnabled()) engine::Instantiate(*pixelTemplate, &cell->gameObject());
}
