// Reads the local clock each frame and sets the hands' rotations about z.
#include "presentation/Clock.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/services/LocalClock.h"

void Clock::remapReferences(const engine::CloneMap& map) {
    hoursTransform = map.remap(hoursTransform);
    minutesTransform = map.remap(minutesTransform);
    secondsTransform = map.remap(secondsTransform);
}

void Clock::onCreate() { showTime(); }

void Clock::onUpdate() { showTime(); }

void Clock::showTime() {
    const engine::LocalDateTime now = engine::LocalClock::current().now();
    double hours = now.hour, minutes = now.minute, seconds = now.second;
    if (continuous) {
        // Totals since midnight, so the hour and minute hands move between their marks.
        seconds = now.hour * 3600.0 + now.minute * 60.0 + now.second;
        minutes = seconds / 60.0;
        hours = seconds / 3600.0;
    }
    turnHand(hoursTransform, hours, degreesPerHour);
    turnHand(minutesTransform, minutes, degreesPerMinute);
    turnHand(secondsTransform, seconds, degreesPerSecond);
}

void Clock::turnHand(const engine::Ref<engine::GameObject>& hand, double value, double degreesPer) {
    engine::GameObject* object = hand.get();
    if (!object) return;
    // Whole turns are taken off in double: a second hand's total since midnight runs to 518,400 degrees,
    // where float angles would lose the hand's position.
    const double angle = std::fmod(value * degreesPer, 360.0);
    object->transform().setLocalEulerAngles({0.0f, 180.0f, static_cast<float>(angle)});
}
