// The twelve numbered teeth and what hangs under each: the finish burst, the misshapen model, the cavity,
// the tooth's own pliers with their extraction clip, the bracket and its marker, and the bling jewel.
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/animation/AnimationPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/TweenRotation.h"
#include "flow/TeethIndicator.h"
#include "flow/TeethRef.h"
#include "presentation/RotationSettle.h"
#include "scenes/art/ArtCache.h"
#include "scenes/art/ArtPart.h"
#include "scenes/art/BracesArt.h"
#include "scenes/art/GemArt.h"
#include "scenes/art/MouthArt.h"
#include "scenes/art/PliersClips.h"
#include "scenes/art/ShapeKit.h"
#include "scenes/art/ToolArt.h"
#include "scenes/art/ToolEffectsArt.h"
#include "scenes/art/ToothMesh.h"
#include "scenes/clinic/MouthObjects.h"
#include "scenes/clinic/MouthStageBuild.h"
#include "tools/BracesJointScript.h"
#include "tools/PlierAnim.h"
#include "tools/ShapeProgress.h"

namespace mouth_authoring {
namespace {

// How far behind the crown's front surface the resting pliers' beak tips close.
constexpr float kPlierBite = 0.12f;
// Height on the crown (tooth frame) where the pliers grip and the finish burst shows.
constexpr float kGripHeight = 0.3f;

// Zero-pads to two digits, so 3 becomes "Tooth_03" and the names sort in tooth order. The write is
// bounded by the 16-byte buffer.
std::string ToothName(int p) {
    char name[16];
    std::snprintf(name, sizeof name, "Tooth_%02d", p);
    return name;
}

engine::Material EnamelMaterial() { return MakeMaterial("Tooth_Enamel", art::kEnamelColour, "Tex_Enamel"); }

// Hangs a second tooth model under the tooth: a base mesh plus two lumps, "a" and "b", that
// ShapeProgress on the root refers to. The threshold comes with the art for this tooth, so each
// shape can carry its own finish point.
engine::GameObject& BuildShaped(engine::Scene& scene, engine::GameObject& tooth,
                                const art::ShapedTooth& shaped) {
    engine::GameObject& root = SpawnMesh(scene, "shaped", tooth, shaped.base, EnamelMaterial());
    // Both lumps go through this one lambda so that their layer, tag, collider and indicator
    // cannot drift apart.
    auto piece = [&](const char* name, const engine::Mesh& mesh,
                     const art::PartPose& pose) -> engine::GameObject& {
        engine::GameObject& o =
            SpawnMesh(scene, name, root, mesh, MakeMaterial("Tooth_Lump", art::Hex(0xf4efdc), "Tex_Enamel"));
        ApplyPose(o, pose);
        o.setLayer(kShapeLayer);
        o.setTag("Shape");
        o.addComponent<engine::MeshCollider>();
        o.addComponent<TeethIndicator>();
        return o;
    };
    ShapeProgress& progress = root.addComponent<ShapeProgress>();
    progress.a = piece("a", shaped.pieceA, shaped.pieceAPose);
    progress.b = piece("b", shaped.pieceB, shaped.pieceBPose);
    progress.completionThreshold = shaped.completionThreshold;
    // Switched off only after the pieces and the progress component are in place. The lumps stay
    // active themselves, so activating the root alone brings the whole model up.
    root.setActive(false);
    return root;
}

engine::GameObject& BuildHole(engine::Scene& scene, engine::GameObject& tooth, int p) {
    const art::CavityTooth& cavity = art::Cached<art::MakeCavityMesh>(p);
    engine::GameObject& hole = SpawnMesh(scene, "hole", tooth, cavity.tooth, EnamelMaterial());
    engine::GameObject& pit =
        SpawnMesh(scene, "Cavity", hole, cavity.cavity, MakeMaterial("Tooth_Cavity", art::Hex(0x4a2a22)));
    ApplyPose(pit, cavity.cavityPose);
    hole.setActive(false);
    return hole;
}

// The tooth's own pliers: the forceps halves of the pliers tool, resting on the crown, with the clip.
engine::GameObject& BuildPlier(engine::Scene& scene, engine::GameObject& tooth, int p,
                               const engine::Mesh& toothMesh, const art::ToolModel& pliers) {
    // Only the depth of this point is used; x stays at the tooth's centre line and y at the grip
    // height.
    const art::SurfacePoint front = art::LabialPoint(toothMesh, kGripHeight);
    art::PlierClipRig rig;
    // Subtracting the tip offset places the beak tips, not the model's origin, at the crown. With
    // a surface at z 0.50 and a tip offset of 0.20 the origin rests at 0.18, which puts the tips
    // at 0.38, the bite depth of 0.12 behind the surface.
    rig.restPosition = glm::vec3(0.0f, kGripHeight, front.position.z - pliers.tipOffset.z - kPlierBite);
    // The closed angles are read from the tool model's own handles, so the clip closes to the pose
    // the art was built in. A handle that is not found leaves the rig's default angle.
    if (const art::ArtPart* upper = pliers.find(art::kPliersUpperHandlePath))
        rig.upperClosedEuler = upper->euler;
    if (const art::ArtPart* lower = pliers.find(art::kPliersLowerHandlePath))
        rig.lowerClosedEuler = lower->euler;

    engine::GameObject& plier = scene.createObject("plier", &tooth);
    // The same rest position goes into the clip's rig and onto the object, so the pliers do not
    // jump when the clip takes over.
    plier.transform().setLocalPosition(rig.restPosition);
    // The halves hang straight under the model so the clip's "upperHandle" / "lowerhandle" paths reach them.
    if (const art::ArtPart* model = pliers.find(art::kToolModelPath))
        for (const art::ArtPart& part : model->children)
            if (part.name != "Tip") SpawnArtPart(scene, part, plier);
    engine::AnimationPlayer& player = plier.addComponent<engine::AnimationPlayer>();
    player.AddClip(art::MakePlierClip(p, rig));
    // The default clip is chosen by name, so it must use the same tooth number as the clip added
    // above.
    player.defaultClip = art::PlierClipName(p);
    plier.addComponent<PlierAnim>();
    plier.setActive(false);
    return plier;
}

// The pulled tooth's rocking: how far each way, and how long one sway takes.
constexpr float kWiggleDegrees = 4.0f;
constexpr float kWiggleSeconds = 0.09f;

// On the plate's front, toward its upper left corner (the plate is 0.124 x 0.104 x 0.036 about its origin).
constexpr glm::vec3 kBracketGlint{-0.028f, 0.03f, 0.018f};

// Carries two non-owning pointers out of BuildBraces; the objects belong to the scene. BuildTeeth
// dereferences both without a check, so a builder must fill both.
struct BracesBuild {
    engine::GameObject* bracket = nullptr;
    engine::GameObject* marker = nullptr;
};

BracesBuild BuildBraces(engine::Scene& scene, engine::GameObject& tooth, int p) {
    const art::BracketParts& parts = art::Cached<art::MakeBracketParts>(p);
    // Steel darker than enamel and a bright ligature ball, so a bracket reads on a white tooth; a baked glint
    // on each plate for the shine of metal.
    const engine::Material metal = MakeMaterial("Braces_Metal", art::Hex(0x8794a6));
    const engine::Material wire = MakeMaterial("Braces_Wire", art::Hex(0x56637a));
    engine::GameObject& bracket = SpawnMesh(scene, "braces", tooth, parts.body, metal);
    static const engine::Mesh glint =
        art::ShapeKit::ellipsoid({0.026f, 0.009f, 0.005f}, 12, 6); // one per process
    SpawnMesh(scene, "Glint", bracket, glint, MakeMaterial("Braces_Glint", art::Hex(0xffffff)))
        .transform()
        .setLocalPosition(kBracketGlint);
    ApplyPose(bracket, parts.bracketPose);
    BracesJointScript& joint = bracket.addComponent<BracesJointScript>();
    auto piece = [&](const char* name, const engine::Mesh& mesh, const engine::Material& material) {
        engine::GameObject& o = SpawnMesh(scene, name, bracket, mesh, material);
        o.setActive(false);
        return engine::Ref<engine::GameObject>(o);
    };
    joint.Sphere = piece("Sphere", parts.sphere, MakeMaterial("Braces_Ball", art::Hex(0xff3d8b)));
    joint.LeftCylinder = piece("LeftCylinder", parts.leftCylinder, wire);
    joint.RightCylinder = piece("RightCylinder", parts.rightCylinder, wire);
    joint.isMostLeft = parts.leftNeighbor < 0;
    joint.isMostRight = parts.rightNeighbor < 0;
    bracket.setActive(false);

    engine::GameObject& marker = SpawnMesh(scene, "bracesIndicate", tooth, parts.marker,
                                           MakeMaterial("Braces_Marker", art::Hex(0x7fe3f0)));
    ApplyPose(marker, parts.markerPose);
    marker.setTag("Braces");
    marker.addComponent<engine::SphereCollider>(0.1f).isTrigger = true;
    marker.addComponent<TeethIndicator>();
    marker.setActive(false);
    return {&bracket, &marker};
}

// The bling jewel on the crown's front face, hidden until the wand sets it.
engine::GameObject& BuildGem(engine::Scene& scene, engine::GameObject& tooth, int p) {
    static const engine::Mesh stone = art::MakeGemMesh();
    engine::GameObject& gem =
        SpawnMesh(scene, "gem", tooth, stone, MakeMaterial("Bling_Gem", art::Hex(art::kGemColour)));
    ApplyPose(gem, art::Cached<art::GemPoseOf>(p));
    gem.setActive(false);
    return gem;
}

} // namespace

void BuildTeeth(engine::Scene& scene, engine::GameObject& mouth, MouthStageParts& parts) {
    art::RegisterMouthTextures();
    art::EnsureToolEffectTextures();
    const art::MouthLayout& layout = art::Cached<art::MakeMouthLayout>();
    for (const art::MouthPart* soft :
         {&layout.upperGum, &layout.lowerGum, &layout.tongue, &layout.backdrop}) {
        engine::GameObject& o = SpawnMesh(scene, soft->name, mouth, soft->mesh,
                                          MakeMaterial("Mouth_" + soft->name, soft->colour, soft->texture));
        ApplyPose(o, soft->pose);
    }

    const art::ToolModel& pliers = art::Cached<art::BuildToolModel>(art::ToolKind::Change);
    std::array<BracesJointScript*, art::kTeethCount> joints{};
    for (const art::ToothPlacement& place : layout.teeth) {
        const int p = place.position;
        const engine::Mesh& mesh = art::Cached<art::MakeToothMeshAt>(p);
        engine::GameObject& tooth = SpawnMesh(scene, ToothName(p), mouth, mesh, EnamelMaterial());
        ApplyPose(tooth, place.pose);
        // The pull's wiggle: the pliers switch it on while the finger drags and off again; it rocks the tooth
        // about its own outward axis and settles back once off.
        auto& wiggle = tooth.addComponent<engine::TweenRotation>();
        const glm::vec3 rest = tooth.transform().localEulerAngles();
        wiggle.from = rest - glm::vec3(0.0f, 0.0f, kWiggleDegrees);
        wiggle.to = rest + glm::vec3(0.0f, 0.0f, kWiggleDegrees);
        wiggle.duration = kWiggleSeconds;
        wiggle.style = engine::TweenLoopStyle::PingPong;
        wiggle.easing = engine::EaseType::InOutQuad;
        wiggle.setEnabled(false);
        tooth.addComponent<RotationSettle>();
        TeethRef& ref = tooth.addComponent<TeethRef>();
        ref.teethPos = p;

        engine::GameObject& burst = scene.createObject("particle", &tooth);
        burst.transform().setLocalPosition(art::LabialPoint(mesh, kGripHeight).position);
        ref.particle = burst.addComponent<engine::ParticleEffect>(art::ToothDoneParticles());

        if (const std::optional<art::ShapedTooth>& shaped = art::Cached<art::MakeShapedPieces>(p))
            BuildShaped(scene, tooth, *shaped);
        ref.hole = BuildHole(scene, tooth, p);
        ref.plier = BuildPlier(scene, tooth, p, mesh, pliers);
        const BracesBuild braces = BuildBraces(scene, tooth, p);
        ref.braces = braces.bracket;
        ref.bracesIndicate = braces.marker;
        ref.gem = BuildGem(scene, tooth, p);
        joints[static_cast<std::size_t>(p)] = braces.bracket->getComponent<BracesJointScript>();
        parts.teethPositions[static_cast<std::size_t>(p)] = tooth;
    }
    // Neighbour links along each jaw.
    for (int p = 0; p < art::kTeethCount; ++p) {
        BracesJointScript& joint = *joints[static_cast<std::size_t>(p)];
        if (const int l = art::LeftNeighborOf(p); l >= 0)
            joint.leftNeighbor = joints[static_cast<std::size_t>(l)]->gameObject();
        if (const int r = art::RightNeighborOf(p); r >= 0)
            joint.rightNeighbor = joints[static_cast<std::size_t>(r)]->gameObject();
    }
}

} // namespace mouth_authoring
