// The dragged pliers' tip: a touched "Change" tooth goes to its own pliers model and the holder stops.
#include "tools/ToolTrigger.h"

#include <string>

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
    GameManager* gm = GameManager::instance.get();
    TeethRef* ref = tooth.parent() ? tooth.parent()->getComponent<TeethRef>() : nullptr;
    // A later Change task's tooth waits for its task: pulled now, it would be counted for the running one.
    if (gm && ref && !gm->IsRunningTaskTooth(GPType::Change, ref->teethPos)) {
        engine::Log::info("ToolTrigger: tooth " + std::to_string(ref->teethPos) +
                          " is not being changed now");
        return;
    }
    AudioManager::Play(Sfx::PliersGrip);
    if (gm && gm->toolParent)
        if (auto* rotate = gm->toolParent->getComponent<ToolRotate>()) rotate->setEnabled(false);
    if (gm && gm->currentTool) gm->currentTool->setActive(false);

    if (!ref || !ref->plier) return;
    ref->plier->setActive(true);
    tooth.setParent(ref->plier.get(), true);
}
