// The close-up camera at play: eases sideways (and a little back) toward the tooth the current tool is over,
// within limits, so the side teeth and the tool on them are seen whole. Slow and level, so a drag that maps
// the finger through this camera barely feels it.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class PlayCamera : public engine::Cloneable<PlayCamera, engine::Behaviour> {
  public:
    // The pose the camera rests in and the point it looks at there (world).
    glm::vec3 restPosition{0.0f};
    glm::vec3 restLookAt{0.0f, 0.0f, 1.0f};
    // The tool's working end below the current tool; the holder's pivot is `GameManager.toolParent`.
    std::string tipPath = "Model/Tip";
    // The teeth lie this far from the holder's pivot: the worked spot is the tip's bearing at this distance.
    float archRadius = 1.6f;
    // Sideways: the camera moves this share of the worked spot's offset from the middle, at most `maxShift`
    // toward -x (the camera's right) and `maxShiftLeft` toward +x, and looks this share of it aside. The
    // tools come in from the lower right, so on the left side a camera moved as far would look along them.
    float follow = 0.55f;
    float lookFollow = 0.45f;
    float maxShift = 0.65f;
    float maxShiftLeft = 0.4f;
    // Backward (away from the mouth along the rest view) at the outermost teeth, scaled by the shift.
    float pullBack = 0.35f;
    // Share of the way to the target covered per second, as an exponential ease.
    float easeRate = 2.5f;
    // Switched on and off with the camera: the corner view of the patient's face.
    engine::Ref<engine::GameObject> faceView;

    // The spot the camera is turned toward now (world), and the target it eases to.
    glm::vec3 focus() const { return focus_; }
    float shift() const { return shift_; }
    float targetShift() const { return targetShift_; }

    void remapReferences(const engine::CloneMap& map) override { faceView = map.remap(faceView); }

  protected:
    void onActivate() override;
    void onDeactivate() override;
    void onLateUpdate() override;

  private:
    void apply();

    float shift_ = 0.0f;
    float targetShift_ = 0.0f;
    glm::vec3 focus_{0.0f};
};
