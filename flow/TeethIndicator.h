// The blinking tint on a tooth, cavity or bracket marker that still needs work.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

class TeethIndicator : public engine::Cloneable<TeethIndicator, engine::Behaviour> {
  public:
    // Current tint level and the direction it is moving in.
    float value = 0.5f;
    bool onColor = true;
    // Blinking on or off.
    bool enable = false;
    // The object's own renderer, looked up while blinking is off.
    engine::Ref<engine::MeshRenderer> rend;

    // The near-white tint a switched-off indicator holds its object at (243/255, 241/255).
    static constexpr float kRestRed = 0.9529412f;
    static constexpr float kRestGreen = 0.94509804f;
    // How far the tint moves per second of game time.
    static constexpr float kBlinkSpeed = 0.6f;

  protected:
    void onUpdate() override;

  private:
    // Writes `value` into the red and green of the object's own material colour.
    void AnimStart();
    engine::MeshRenderer* ownRenderer();
};
