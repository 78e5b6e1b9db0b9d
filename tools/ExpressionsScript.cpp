// The close-up patient's faces: sad while it hurts and on failure, happy on a finished tooth and on success.
#include "tools/ExpressionsScript.h"

#include "flow/GameManager.h"
#include "tools/PlierAnim.h"
#include "tools/RayCastingTool.h"

void ExpressionsScript::onCreate() {
    if (!instance) instance = this;
    ListenWhileActive(GameManager::onLevelFailed, &ExpressionsScript::SadFace);
    ListenWhileActive(GameManager::onLevelComplete, &ExpressionsScript::HappyFace);
    ListenWhileActive(PlierAnim::onPain, &ExpressionsScript::SadFace);
    ListenWhileActive(PlierAnim::onRelieve, &ExpressionsScript::HappyFace);
    ListenWhileActive(RayCastingTool::onHappy, &ExpressionsScript::HappyFace);
}

void ExpressionsScript::SadFace() {
    if (Sad) Sad->setActive(true);
    if (Happy) Happy->setActive(false);
}

void ExpressionsScript::HappyFace() {
    if (Happy) Happy->setActive(true);
    if (Sad) Sad->setActive(false);
}
