// Turns the tool holder with sideways swipes and drags the current tool up and down within its band.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Plane.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include <glm/glm.hpp>

class ToolRotate : public engine::Cloneable<ToolRotate, engine::Behaviour> {
  public:
    // The current height band of the tool, in world height; rewritten from the task kind.
    static inline float maxUp = 4.2f;
    static inline float minUp = 2.2f;

    // Takes the game manager's current tool; before the first frame and on every task change.
    void GetObject();

  protected:
    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onLateUpdate() override;

  private:
    void HeadingLimit();
    void Swipe();
    void VerticalDrag();
    void BandAndAnimation();
    void ScraperFlags();
    void PliersValue();
    void BrushFlag();

    // Torque factor of the sideways swipe.
    float rotationSpeed = 50.0f;
    // The current tool and the holder's body.
    engine::Ref<engine::GameObject> tool;
    engine::Ref<engine::Rigidbody> rb;
    // The drag plane of the current touch and the tool's offset from the point under the finger.
    engine::Plane objPlane;
    glm::vec3 m0{0.0f};
};
