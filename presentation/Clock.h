// An analogue clock: turns three hands to the device's local time, smoothly or in steps.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class Clock : public engine::Cloneable<Clock, engine::Behaviour> {
  public:
    // Authored: the hand objects, whose transforms are turned, and whether the hands sweep.
    engine::Ref<engine::GameObject> hoursTransform;
    engine::Ref<engine::GameObject> minutesTransform;
    engine::Ref<engine::GameObject> secondsTransform;
    bool continuous = false;

    static constexpr float degreesPerHour = 30.0f;
    static constexpr float degreesPerMinute = 6.0f;
    static constexpr float degreesPerSecond = 6.0f;

    void remapReferences(const engine::CloneMap& map) override;

  protected:
    void onCreate() override;
    void onUpdate() override;

  private:
    void showTime();
    static void turnHand(const engine::Ref<engine::GameObject>& hand, double value, double degreesPer);
};
