// The brush: paints a tooth's paint area through the texture point its ray hits.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

class ColorToolScript : public engine::Cloneable<ColorToolScript, engine::Behaviour> {
  public:
    // Effect while painting.
    engine::Ref<engine::ParticleEffect> particle;
    // One cursor per tooth position, each in that tooth's paint area.
    std::vector<engine::Ref<engine::GameObject>> brushCursor;
    // The orthographic camera over the paint areas.
    engine::Ref<engine::Camera> RT_Cam;
    // The last painted tooth and its copy.
    int getTeeth = 0;
    engine::Ref<engine::GameObject> colorteeth;
    // Contact marker, moved along its local x.
    engine::Ref<engine::GameObject> circle;
    // Scratch copy of the painted tooth's materials.
    std::vector<engine::Material> mats;

    static constexpr float kMarkerRayLength = 1.5f;
    static constexpr float kMarkerOffset = -0.87f;
    static constexpr int kMarkerLayer = 9;
    static constexpr float kPaintRayLength = 5.0f;
    // The faded design stops fading in at this alpha, slightly see-through.
    static constexpr float kDesignAlpha = 0.9f;

    // Gives a finished tooth's copy its faded design and fades it in; its paint area goes off.
    void FinalizeTeeth(int referenceTeeth);
    // Puts the game manager's colour into slot 0 of the last painted copy and of its tooth position.
    void materialChange_COLOR();

  protected:
    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDeactivate() override;

  private:
    // The cursor point for the texture point under the brush; none when nothing paintable is hit.
    std::optional<glm::vec3> RayHitPoint();
    engine::Sequence fadingTeeth(engine::Ref<engine::MeshRenderer> m);

    // Painting this frame, and the effect and sound edges.
    bool playParticle = false;
    bool playedOnce = false;
    bool stoppedOnce = false;
};
