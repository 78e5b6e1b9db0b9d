// Pins an object to a corner, an edge centre or the centre of the screen, 10 units in front of the main
// camera.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

// Which screen point the object sits at; x from the left edge, y from the bottom edge.
enum class MyAnchorPoint {
    LeftBottom = 0,
    RightBottom = 1,
    TopLeft = 2,
    TopRight = 3,
    CenterBottom = 4,
    CenterTop = 5,
    CenterLeft = 6,
    CenterRight = 7,
    Center = 8,
};

class MySetAnchor : public engine::Cloneable<MySetAnchor, engine::Behaviour> {
  public:
    // Authored.
    MyAnchorPoint _MyAnchorPoint = MyAnchorPoint::LeftBottom;

    // Distance in front of the main camera, world units.
    static constexpr float kAnchorDepth = 10.0f;

    // The viewport point (0..1 each way) an anchor value selects.
    static glm::vec2 ViewportPoint(MyAnchorPoint anchor);

    // Places the object at its anchor, seen through the main camera.
    void SetAnchorMethod();

  protected:
    void onActivate() override;
    void onStart() override;
    void onUpdate() override;
};
