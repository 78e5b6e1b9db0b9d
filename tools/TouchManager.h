// Drags the current tool up and down with the pointer, within its own height band.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Plane.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include <glm/glm.hpp>

class TouchManager : public engine::Cloneable<TouchManager, engine::Behaviour> {
  public:
    // Its height band, in world height.
    static inline float maxUp = 4.38f;
    static inline float minUp = 2.2f;

    // Takes the game manager's current tool; before the first frame and on every task change.
    void GetObject();

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    // The current tool, the drag plane of the press and the offset from the point under the pointer.
    engine::Ref<engine::GameObject> gObj;
    engine::Plane objPlane;
    glm::vec3 m0{0.0f};
};
