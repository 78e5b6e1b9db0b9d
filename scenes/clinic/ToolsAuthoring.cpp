// The tool holder and the seven tools in front of the teeth: models, tips with their working behaviours,
// contact markers, effects and tilt state machines, each tool inactive until its task runs.
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "scenes/art/ToolArt.h"
#include "scenes/art/ToolEffectsArt.h"
#include "scenes/art/ToolTiltPoses.h"
#include "scenes/clinic/MouthObjects.h"
#include "scenes/clinic/MouthStageBuild.h"
#include "tools/BlingToolScript.h"
#include "tools/BracesTrigger.h"
#include "tools/ColorToolScript.h"
#include "tools/HoleFillScript.h"
#include "tools/MoveToClickPoint.h"
#include "tools/PlierToolScript.h"
#include "tools/RayCastingTool.h"
#include "tools/ShapeToolScript.h"
#include "tools/TipReach.h"
#include "tools/ToolMovement.h"
#include "tools/ToolRotate.h"
#include "tools/ToolTrigger.h"
#include "tools/TouchManager.h"

namespace mouth_authoring {
namespace {

// Resting height of the tools above the mouth's centre line: level with the upper crowns.
constexpr float kRestHeight = 0.3f;
// Direction the handles rest along, in the holder's space: toward the camera, to its right (-x) and down,
// so the close-up sees each tool at length coming in from the lower right rather than end-on; shallow enough
// that a tool reaching in to a lower tooth passes over the lower lip rather than into it.
constexpr glm::vec3 kHandleDirection{-0.55f, -0.2f, 1.0f};
// The tools that work by ray (scraper, grinder, filler, brush, gem wand) rest further out: the misshapen
// lumps and the side teeth stand proud of the arch and would otherwise swallow the tip, leaving its ray
// nothing to meet.
constexpr float kRayToolTipGap = 0.55f;
// The holder's turning inertia. The tool control makes the holder weightless, and at the body's tiny
// minimum mass any swipe would spin it at full speed to a limit; with this a swipe turns it in proportion,
// about a quarter of a degree per pixel.
constexpr float kHolderInertia = 0.6f;
// Radius of the trigger volumes at the braces and pliers tips.
constexpr float kTipTriggerRadius = 0.07f;
// The pliers grab whatever their trigger touches, so they rest where no crown is: low, between the jaws,
// and a little closer, handle straight back, so that turning and the Change band (2.93..3.6) still bring
// the beak onto every tooth, the lower front ones included. Their tilt states turn about the tool's own
// origin, and a handle off to one side would swing the beak away on the other side of the mouth.
constexpr float kPliersRestHeight = 0.03f;
constexpr float kPliersTipGap = 0.06f;
constexpr glm::vec3 kPliersHandleDirection{0.0f, 0.0f, 1.0f};

// The layer each ray tool works on: its body slides to what the tip's ray meets there.
int WorkLayer(art::ToolKind kind) {
    switch (kind) {
    case art::ToolKind::Color: return ColorToolScript::kMarkerLayer;
    case art::ToolKind::Dirt: return RayCastingTool::kDirtLayer;
    case art::ToolKind::Fill: return HoleFillScript::kFillLayer;
    case art::ToolKind::Shape: return ShapeToolScript::kShapeLayer;
    default: return BlingToolScript::kBlingLayer;
    }
}

// The holder's tool-change nod: a short state entered on "OnChange" that returns by itself.
engine::AnimatorGraph HolderGraph() {
    engine::AnimatorGraph graph;
    graph.parameters.push_back({"OnChange", engine::AnimatorParameterType::Trigger, 0});
    graph.states.push_back({"Idle", {}, nullptr, 0.2f, 1.0f});
    graph.states.push_back({"Change", {}, nullptr, 0.2f, 1.0f});
    graph.transitions.push_back(
        {"", "Change", {{"OnChange", engine::AnimatorConditionMode::If, 0}}, false, 0.0f, -1.0f, true});
    graph.transitions.push_back({"Change", "Idle", {}, true, 0.4f, -1.0f, false});
    graph.defaultState = "Idle";
    return graph;
}

engine::GameObject& Find(engine::GameObject& tool, const char* path) {
    engine::GameObject* found = tool.findChild(path);
    if (!found) throw std::logic_error(std::string("tool model lacks ") + path);
    return *found;
}

// An effect under the tip, shooting away from the tooth: the tip's +z, or its +x for the brush.
engine::Ref<engine::ParticleEffect> AddEffect(engine::Scene& scene, engine::GameObject& tip, const char* name,
                                              const engine::ParticleSettings& settings, bool brush) {
    engine::GameObject& o = scene.createObject(name, &tip);
    if (brush) o.transform().setLocalEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    return o.addComponent<engine::ParticleEffect>(settings);
}

// The gem wand's ring: the others' markers come with their models.
engine::GameObject& AddBlingCircle(engine::Scene& scene, engine::GameObject& tip) {
    engine::Material ring = MakeMaterial("Bling_Circle", art::Hex(0xfff2a8), art::kCircleTexture);
    ring.forceTransparent = true;
    engine::GameObject& circle = SpawnMesh(scene, "circle", tip, art::CircleMarkerMesh(), ring);
    circle.transform().setLocalPosition(glm::vec3(0.0f, 0.0f, BlingToolScript::kMarkerLift - kTipGap));
    return circle;
}

} // namespace

void BuildTools(engine::Scene& scene, engine::GameObject& stageRoot, const PaintAreaParts& paint,
                MouthStageParts& parts) {
    art::EnsureToolEffectTextures();
    engine::GameObject& holder = scene.createObject("ToolParent", &stageRoot);
    holder.transform().setLocalPosition(glm::vec3(0.0f, kMouthHeight, -kHolderPivotDepth));
    engine::Rigidbody& body = holder.addComponent<engine::Rigidbody>();
    body.state().useGravity = false;
    body.state().drag = 10.0f;
    body.state().angularDrag = 6.0f;
    body.state().setInertiaTensor(glm::vec3(kHolderInertia));
    holder.addComponent<engine::AnimatorStateMachine>(HolderGraph());
    holder.addComponent<ToolRotate>();
    // Desktop helpers, off: the mouse drag, keyboard tilt and click stepping of the tool control.
    holder.addComponent<TouchManager>().setEnabled(false);
    holder.addComponent<ToolMovement>().setEnabled(false);
    holder.addComponent<MoveToClickPoint>().setEnabled(false);
    parts.toolParent = holder;

    for (const art::ToolModel& model : art::BuildAllToolModels()) {
        const art::ToolKind kind = model.kind;
        const bool brush = kind == art::ToolKind::Color;
        const bool pliers = kind == art::ToolKind::Change;
        const bool byRay = !pliers && kind != art::ToolKind::Braces;
        engine::GameObject& tool = SpawnArtPart(scene, model.root, holder);
        // The handle (+z, the brush's +x) points back along kHandleDirection and the tip rests a small gap
        // in front of the front teeth, so the working rays run into them.
        glm::quat rest = glm::quatLookAtLH(glm::normalize(pliers ? kPliersHandleDirection : kHandleDirection),
                                           glm::vec3(0.0f, 1.0f, 0.0f));
        if (brush) rest = rest * glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::vec3 tipRest = pliers
                                      ? glm::vec3(0.0f, kPliersRestHeight, kHolderPivotDepth + kPliersTipGap)
                                      : glm::vec3(0.0f, kRestHeight, kHolderPivotDepth + kTipGap);
        tool.transform().setLocalRotation(rest);
        tool.transform().setLocalPosition(tipRest - rest * model.tipOffset);
        engine::GameObject& tip = Find(tool, art::kToolTipPath);
        if (byRay) {
            tool.transform().setLocalPosition(tool.transform().localPosition() +
                                              glm::vec3(0.0f, 0.0f, kRayToolTipGap - kTipGap));
            // The working ray runs level and straight into the arch, whatever the handle's angle (the tips
            // are bent like a dentist's): at any heading it meets the tooth the holder faces, at the tip's
            // height.
            const glm::quat level = brush ? glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f))
                                          : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            tip.transform().setRotation(holder.transform().rotation() * level);
            // The rays start out in front where nothing swallows them; the drawn tool reaches in to the
            // tooth.
            TipReach& reach = tool.addComponent<TipReach>();
            reach.tip = tip;
            reach.body = Find(tool, art::kToolBodyPath);
            reach.localDirection = brush ? glm::vec3(-1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, -1.0f);
            reach.layerMask = engine::Physics::LayerMask(WorkLayer(kind));
        }
        tool.addComponent<engine::AnimatorStateMachine>(art::ToolTiltGraph(kind));

        engine::GameObject* circle = tool.findChild(art::kToolCirclePath);
        switch (kind) {
        case art::ToolKind::Bling: {
            BlingToolScript& script = tip.addComponent<BlingToolScript>();
            script.circle = AddBlingCircle(scene, tip);
            script.particle = AddEffect(scene, tip, "Sparkles", art::SparkleParticles(), false);
            break;
        }
        case art::ToolKind::Braces: {
            tip.addComponent<engine::SphereCollider>(kTipTriggerRadius).isTrigger = true;
            tip.addComponent<BracesTrigger>();
            break;
        }
        case art::ToolKind::Change: {
            tip.addComponent<engine::SphereCollider>(kTipTriggerRadius).isTrigger = true;
            tip.addComponent<ToolTrigger>();
            PlierToolScript& script = tool.addComponent<PlierToolScript>();
            script.upperHandle = Find(tool, art::kPliersUpperHandlePath);
            script.lowerhandle = Find(tool, art::kPliersLowerHandlePath);
            break;
        }
        case art::ToolKind::Color: {
            ColorToolScript& script = tip.addComponent<ColorToolScript>();
            script.particle =
                AddEffect(scene, tip, "PaintDrops", art::PaintDropParticles(art::Hex(0xff8ccf)), true);
            script.circle = circle;
            script.RT_Cam = paint.rtCam;
            script.brushCursor.assign(paint.cursors.begin(), paint.cursors.end());
            break;
        }
        case art::ToolKind::Dirt: {
            RayCastingTool& script = tip.addComponent<RayCastingTool>();
            script.particle = AddEffect(scene, tip, "Spray", art::DirtBitsParticles(), false);
            script.dirtparticle = AddEffect(scene, tip, "DirtBits", art::DirtBitsParticles(), false);
            script.circle = circle;
            break;
        }
        case art::ToolKind::Fill: {
            HoleFillScript& script = tip.addComponent<HoleFillScript>();
            script.particle = AddEffect(scene, tip, "Foam", art::FillFoamParticles(), false);
            script.circle = circle;
            break;
        }
        case art::ToolKind::Shape: {
            ShapeToolScript& script = tip.addComponent<ShapeToolScript>();
            script.particle = AddEffect(scene, tip, "Dust", art::GrindDustParticles(), false);
            script.circle = circle;
            break;
        }
        }
        tool.setActive(false);
        parts.tools[static_cast<std::size_t>(kind)] = tool;
    }
}

} // namespace mouth_authoring
