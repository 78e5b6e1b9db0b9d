// Activation and deactivation run the object's event lists.
#include "presentation/EnableDisableEvents.h"

void EnableDisableEvents::remapReferences(const engine::CloneMap& map) {
    _onEnableEvent.remapReferences(map);
    _onDisableEvent.remapReferences(map);
}

void EnableDisableEvents::onActivate() { _onEnableEvent.Invoke(); }

void EnableDisableEvents::onDeactivate() { _onDisableEvent.Invoke(); }
