// The survive-or-remove decision, made before the object's first frame.
#include "presentation/MenuSingleton.h"

#include "engine/scene/World.h"

void MenuSingleton::onStart() {
    engine::KeepAcrossLoads(gameObject());
    if (instance) {
        engine::Destroy(gameObject());
        return;
    }
    instance = gameObject();
}
