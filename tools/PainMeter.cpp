// The pain meter over the screen controller's pain bar; moving towards a target never overshoots, so a
// meter moved towards 1 lands on 1 exactly, which the tools' failure tests count on.
#include "tools/PainMeter.h"

#include "engine/core/MoveTowards.h"
#include "engine/core/Time.h"
#include "screens/UIHandler.h"

namespace {

engine::Image* bar() { return UIHandler::instance ? UIHandler::instance->painBar.get() : nullptr; }

void moveTowards(float target, float maxStep) {
    if (engine::Image* b = bar()) b->setFillAmount(engine::MoveTowards(b->fillAmount(), target, maxStep));
}

} // namespace

namespace PainMeter {

float Read() {
    const engine::Image* b = bar();
    return b ? b->fillAmount() : 0.0f;
}

void Rise(float perSecond) { moveTowards(1.0f, engine::Time::deltaTime() * perSecond); }

void Fall() { moveTowards(0.0f, engine::Time::deltaTime()); }

void Clear() {
    if (engine::Image* b = bar()) b->setFillAmount(0.0f);
}

void LightFrame() {
    if (engine::Image* b = bar())
        if (engine::GameObject* frame = b->gameObject().parent()) frame->setActive(true);
}

} // namespace PainMeter
