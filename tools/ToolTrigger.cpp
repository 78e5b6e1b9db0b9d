// The dragged pliers' tip: a touched "Change" tooth goes to its own pliers model and the holder stops.
#include "tools/ToolTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "flow/GameManager.h"
#include "flow/TeethRef.h"
#include "screens/AudioManager.h"
#include "tools/ToolRotate.h"

void ToolTrigger::onTriggerContact(engine::Collider& other) {
    engine::GameObject& tooth = other.gameObject();
    if (!tooth.compareTag("Change")) {
        engine::Log::info("Collided with " + tooth.name());
        return;
    }
    AudioManager::Play(Sfx::PliersGrip);
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->toolParent)
        if (auto* rotate = gm->toolParent->getComponent<ToolRotate>()) rotate->setEnabled(false);
    if (gm && gm->currentTool) gm->currentTool->setActive(false);

    TeethRef* ref = tooth.parent() ? tooth.parent()->getComponent<TeethRef>() : nullptr;
    if (!ref || !ref->plier) return;
    ref->plier->setActive(true);
    tooth.setParent(ref->plier.get(), true);
}
