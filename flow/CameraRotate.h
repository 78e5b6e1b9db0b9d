// The clinic camera rig: eases between two authored orientations and picks the camera's "State" from their
// yaws, until the level-complete view sends it up to its end position.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

class CameraRotate : public engine::Cloneable<CameraRotate, engine::Behaviour> {
  public:
    // A camera object whose state machine has the integer "State".
    engine::Ref<engine::GameObject> cam;
    // The two reference orientations.
    engine::Ref<engine::GameObject> from;
    engine::Ref<engine::GameObject> to;
    // Interpolation rate per second.
    float speed = 0.1f;
    // Turning mode: set at creation, cleared by the level-complete view.
    bool _bCameraRotation = false;

    // Stops the swing and moves the rig to the level-complete view over 1 s.
    void LevelCompleteView();

    void remapReferences(const engine::CloneMap& map) override {
        cam = map.remap(cam);
        from = map.remap(from);
        to = map.remap(to);
    }

  protected:
    void onCreate() override;
    void onLateUpdate() override;

  private:
    void setCamState(int state);

    [[maybe_unused]] float rotationSpeed = 100.0f; // authored, never read
};
