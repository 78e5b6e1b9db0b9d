// The 18 clinic patients: cartoon bodies as trees of named parts with their own skin, hair and clothes, and
// the walk-in-and-sit state machine the clinic triggers with "Entered".
#include "scenes/art/ClinicArt.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/mesh/MeshBuilders.h"
#include "scenes/art/ShapeKit.h"

namespace art {

namespace {

// Builds each patient as a tree of parts from one row of a colour and size table, and supplies the
// animation graph that poses that tree. An index is wrapped into the table, its row becomes a
// PatientLook, and MakePatient hangs the body, head, arms and legs on a pivot, with hair and face
// decoration made by helpers scaled to the head radius. The graph finds limbs by path, such as
// "legL/shin", so renaming or re-parenting a limb in MakePatient means changing the graph too. In
// all of it +y is up and +z is the way the patient faces.
struct LookRow {
    unsigned skin, hair, shirt, trousers, shoes;
    HairStyle style;
    // bodyWidth stretches the torso and hips sideways and moves the arms and legs outward with
    // them; headSize is the head's radius, which every hair and face measurement multiplies.
    float bodyWidth, headSize;
};

// Catalogue order: Lily, Max, Sophie, Omar, Grace, Leo, Mia, Walter, Priya, Diego, Hana, Arthur, Zoe, Felix,
// Amara, Bruno, Nora, Kai.
constexpr LookRow kLooks[kPatientArtCount] = {
    {0xffd9c0, 0xf2c14e, 0xff8fb1, 0x5a7bd8, 0xffffff, HairStyle::Ponytail, 0.95f, 0.21f},
    {0xf5c6a5, 0x5b3a1e, 0x4fb3ff, 0x39424e, 0x8b5a2b, HairStyle::Short, 1.05f, 0.2f},
    {0xffe0cc, 0xc0522b, 0xa8e06a, 0x7b5ea7, 0xff6f61, HairStyle::Bob, 0.92f, 0.2f},
    {0xb07a52, 0x1f1a17, 0xffb347, 0x3b5b45, 0x2d2d2d, HairStyle::Short, 1.2f, 0.21f},
    {0xe9b895, 0x2b1d14, 0xffd1dc, 0x9ad3bc, 0xc96f9b, HairStyle::Bun, 0.95f, 0.2f},
    {0xf1c27d, 0x7a4a24, 0x2ec4b6, 0xe0e0e0, 0x1e3a5f, HairStyle::Spiky, 1.0f, 0.2f},
    {0x8d5524, 0x120d0a, 0xffe066, 0xef476f, 0xffffff, HairStyle::Curly, 0.93f, 0.21f},
    {0xf3d1bc, 0xd9d9d9, 0x6b8f71, 0x8a7560, 0x4b3621, HairStyle::Bald, 1.15f, 0.2f},
    {0xc68642, 0x1b1b1b, 0xff7f50, 0x264653, 0xe9c46a, HairStyle::Long, 0.92f, 0.2f},
    {0xd8a27a, 0x3d2314, 0xe63946, 0x1d3557, 0xf1faee, HairStyle::Curly, 1.08f, 0.21f},
    {0xffdbac, 0x0f0f14, 0xc77dff, 0xfcd5ce, 0x6d597a, HairStyle::Bob, 0.9f, 0.19f},
    {0xeac0a0, 0xf4f4f4, 0x355070, 0xb56576, 0x3a2e2a, HairStyle::Bald, 1.1f, 0.21f},
    {0xffcfb0, 0xff7eb6, 0x80ed99, 0x22577a, 0xffbe0b, HairStyle::Spiky, 0.9f, 0.2f},
    {0xe0ac69, 0xa0522d, 0xf4a261, 0x2a9d8f, 0x5c4033, HairStyle::Short, 1.0f, 0.2f},
    {0x5c3a21, 0x0b0b0b, 0x00b4d8, 0xffb4a2, 0xf8edeb, HairStyle::Bun, 0.95f, 0.21f},
    {0xc98f65, 0x2e1b0f, 0x9c6644, 0x495057, 0x212529, HairStyle::Short, 1.25f, 0.22f},
    {0xfde2cf, 0x8e5b3a, 0xb5e48c, 0xff99c8, 0x9d4edd, HairStyle::Long, 0.9f, 0.2f},
    {0xa1665e, 0x4361ee, 0xffd60a, 0x3a0ca3, 0xf72585, HairStyle::Spiky, 1.02f, 0.2f},
};

// Numbers from 1, so index 0 gives "Patient1_". The prefix keeps one patient's coloured materials
// apart from another's; callers pass an index that is already wrapped.
std::string tag(int index) { return "Patient" + std::to_string(index + 1) + "_"; }

// A cap of a sphere from the crown down to `down` degrees from the top, leaning back.
engine::Mesh hairCap(float r, float down) {
    // Runs from the rim (k = 12) up to the crown (k = 0) because lathe wants its points bottom to
    // top. At k = 0 the radius is 0, which closes the crown, while the rim stays open. With down =
    // 90 the profile goes from (r, 0) to (0, r); beyond 90 the rim drops below the centre and
    // narrows again. The tilt is applied by hairMesh.
    std::vector<glm::vec2> profile;
    for (int k = 12; k >= 0; --k) {
        float theta = glm::radians(down) * static_cast<float>(k) / 12.0f;
        profile.push_back({r * std::sin(theta), r * std::cos(theta)});
    }
    return ShapeKit::lathe(profile, 24);
}

engine::Mesh hairMesh(HairStyle style, float r) {
    // Turning by -18 degrees about x lifts the front rim off the forehead and lowers the back. The
    // shift scales with the head: 0.02 back at r = 0.2, which is a tenth of the radius.
    const glm::mat4 lean = ShapeKit::place({0, 0, -0.02f * r / 0.2f}, {-18.0f, 0, 0});
    engine::Mesh m;
    // Styles that need nothing more return from this switch. The others leave it with a plain cap,
    // and the second switch adds their extras; Short passes through both with the cap alone.
    switch (style) {
    case HairStyle::Bald:
        // A fringe round the back of the head.
        for (int side = -1; side <= 1; side += 2) {
            std::vector<glm::vec3> pts;
            std::vector<float> radii;
            for (int k = 0; k <= 8; ++k) {
                // Angles are measured from the face (+z), so each side runs from 100 degrees, just
                // behind the ear, to 180. Both tubes end at x = 0, z = -r and meet there.
                float a =
                    glm::radians(100.0f + 80.0f * static_cast<float>(k) / 8.0f) * static_cast<float>(side);
                pts.push_back({std::sin(a) * r * 1.0f, -0.05f * r, std::cos(a) * r * 1.0f});
                // Thickest halfway along, 0.16r at k = 4, and about 0.07r at both ends. The ends
                // never reach 0, so the tube caps them instead of drawing a point.
                radii.push_back(r * 0.16f *
                                std::sin(glm::pi<float>() * (0.15f + 0.7f * static_cast<float>(k) / 8.0f)));
            }
            ShapeKit::append(m, ShapeKit::tube(pts, radii, 8));
        }
        return m;
    case HairStyle::Bob: m = ShapeKit::transformed(hairCap(r * 1.1f, 118.0f), lean); return m;
    case HairStyle::Long:
        m = ShapeKit::transformed(hairCap(r * 1.08f, 105.0f), lean);
        // The hanging hair reaches from 0.1r above the head's centre to 1.6r below it, and lies
        // wholly behind the centre so it stays clear of the face. It is placed without the lean,
        // so it hangs straight.
        ShapeKit::append(m, ShapeKit::roundedBox({r * 1.9f, r * 1.7f, r * 0.5f}, r * 0.22f),
                         ShapeKit::place({0, -r * 0.75f, -r * 0.55f}));
        return m;
    default:
        m = ShapeKit::transformed(hairCap(r * 1.06f, style == HairStyle::Short ? 85.0f : 95.0f), lean);
        break;
    }
    switch (style) {
    case HairStyle::Ponytail:
        // Starts inside the back of the cap, which hides its capped end; the last radius of 0
        // brings the tail to a point.
        ShapeKit::append(m, ShapeKit::tube({{0, r * 0.5f, -r * 0.9f},
                                            {0, r * 0.1f, -r * 1.35f},
                                            {0, -r * 0.5f, -r * 1.3f},
                                            {0, -r * 0.9f, -r * 1.1f}},
                                           {r * 0.22f, r * 0.28f, r * 0.2f, 0.0f}, 10));
        break;
    case HairStyle::Spiky:
        for (int k = 0; k < 5; ++k) {
            float a = glm::radians(-50.0f + 25.0f * static_cast<float>(k));
            // The repeated base point gives a hard edge between the flat bottom and the cone; with
            // a single point the shading would blur across it.
            engine::Mesh spike = ShapeKit::lathe({{0, 0}, {r * 0.22f, 0}, {r * 0.22f, 0}, {0, r * 0.6f}}, 10);
            // The spikes fan out at -50, -25, 0, 25 and 50 degrees. Turning by -a about z aims
            // each one along the same direction it was moved in, so it stands out from the scalp.
            ShapeKit::append(m, spike,
                             ShapeKit::place({std::sin(a) * r * 0.8f, std::cos(a) * r * 0.8f, -r * 0.1f},
                                             {-20.0f, 0, -glm::degrees(a)}));
        }
        break;
    case HairStyle::Bun:
        ShapeKit::append(m, ShapeKit::ellipsoid(glm::vec3(r * 0.38f), 16, 10),
                         ShapeKit::place({0, r * 1.05f, -r * 0.35f}));
        break;
    case HairStyle::Curly:
        for (int k = 0; k < 10; ++k) {
            float a = glm::two_pi<float>() * static_cast<float>(k) / 10.0f;
            // Ten curls, 36 degrees apart, form a ring pushed back by 0.15r. The cosine of 3a
            // makes their height wave three times round, between 0.3r (k = 5) and 0.6r (k = 0), so
            // the ring doesn't look level.
            ShapeKit::append(m, ShapeKit::ellipsoid(glm::vec3(r * 0.3f), 12, 8),
                             ShapeKit::place({std::sin(a) * r * 0.85f, r * (0.45f + 0.15f * std::cos(3 * a)),
                                              std::cos(a) * r * 0.85f - r * 0.15f}));
        }
        break;
    default: break;
    }
    return m;
}

// The patient's small copy of the close-up decoration, on a head of radius r.
ArtPart headDecoration(FaceType type, float r, const std::string& prefix) {
    std::string name(DecorationName(type));
    glm::vec4 colour = DecorationColour(type);
    std::string material = prefix + name;
    switch (type) {
    case FaceType::Moustache:
    case FaceType::BlueMoustache:
    case FaceType::BrownMoustache: {
        std::vector<glm::vec3> pts;
        std::vector<float> radii;
        for (int k = 0; k <= 10; ++k) {
            // t runs from -1 to 1 across the lip. At the middle the tube is 0.1r thick at z =
            // 0.97r; at the tips it thins to 0.015r, rises by 0.12r and falls back to z = 0.72r to
            // follow the curve of the face.
            float t = static_cast<float>(k) / 10.0f * 2.0f - 1.0f;
            pts.push_back({t * r * 0.55f, -r * 0.28f + r * 0.12f * t * t, r * (0.97f - 0.25f * t * t)});
            radii.push_back(r * 0.1f * (1.0f - 0.85f * t * t));
        }
        return MakePart(name, ShapeKit::tube(pts, radii, 10), material, colour);
    }
    case FaceType::BigBeard:
    case FaceType::GreyBeard: {
        // The smaller beard shrinks in width and height only; its depth stays 0.55r so that it
        // still stands out from the chin.
        float size = type == FaceType::BigBeard ? 1.0f : 0.8f;
        return MakePart(name, ShapeKit::ellipsoid({r * 0.85f * size, r * 0.6f * size, r * 0.55f}), material,
                        colour, {0, -r * 0.62f, r * 0.45f});
    }
    case FaceType::ChinSpot:
        return MakePart(name, ShapeKit::ellipsoid(glm::vec3(r * 0.12f), 12, 8), material, colour,
                        {0, -r * 0.62f, r * 0.78f});
    case FaceType::Plain:
    // A part with an empty name means "no decoration". MakePatient tests for that name, and a face
    // type not listed above ends here too.
    default: return {};
    }
}

} // namespace

PatientLook PatientLookFor(int index) {
    // The second remainder handles negative indices: -1 % 18 is -1, and adding 18 gives row 17,
    // while 18 itself wraps to row 0. A single remainder would read before the start of the table.
    const LookRow& row = kLooks[((index % kPatientArtCount) + kPatientArtCount) % kPatientArtCount];
    // Values are matched to PatientLook by position. Four neighbours are colours of the same type,
    // so swapping two would still compile and dress the patient wrongly.
    return {Hex(row.skin),  Hex(row.hair), Hex(row.shirt), Hex(row.trousers),
            Hex(row.shoes), row.style,     row.bodyWidth,  row.headSize};
}

ArtPart MakePatient(int index, FaceType type) {
    // Wrapped here as well as in PatientLookFor because the names below use the number: index -1
    // has to give "Char_18" and "Patient18_".
    int i = ((index % kPatientArtCount) + kPatientArtCount) % kPatientArtCount;
    PatientLook look = PatientLookFor(i);
    std::string p = tag(i);
    float w = look.bodyWidth, r = look.headSize;

    ArtPart patient = MakePivot("Char_" + std::to_string(i + 1));

    // Torso: a soft barrel in the shirt colour over hips in the trouser colour.
    engine::Mesh torso = ShapeKit::lathe({{0, 0},
                                          {0.15f, 0.01f},
                                          {0.2f, 0.1f},
                                          {0.21f, 0.25f},
                                          {0.19f, 0.4f},
                                          {0.12f, 0.47f},
                                          {0.05f, 0.5f},
                                          {0, 0.5f}},
                                         24);
    torso = ShapeKit::transformed(torso, ShapeKit::place({0, 0, 0}, {0, 0, 0}, {w, 1.0f, 0.8f}));
    // Child positions are relative to their parent, so the neck at 0.45 sits at 0.95 on the
    // patient. Each of body, head, arm and leg is completed before the next patient.add, so no
    // reference is used after a sibling joins; keep that order when adding parts.
    ArtPart& body = patient.add(MakePart("body", std::move(torso), p + "Shirt", look.shirt, {0, 0.5f, 0}));
    body.add(MakePart("hips", ShapeKit::ellipsoid({0.19f * w, 0.1f, 0.15f}), p + "Trousers", look.trousers));
    body.add(MakePart("neck", ShapeKit::taperedCylinder(0.06f, 0.055f, 0.12f, 14), p + "Skin", look.skin,
                      {0, 0.45f, 0}));

    // The centre height depends on r so that heads of different sizes rest on the same neck: the
    // chin comes to 0.98 - 0.12r, about 0.956 for r = 0.2, just overlapping the neck's base.
    ArtPart& head = patient.add(MakePart("head", ShapeKit::ellipsoid({r, r * 1.02f, r * 0.95f}, 28, 16),
                                         p + "Skin", look.skin, {0, 0.98f + r * 0.9f, 0}));
    engine::Mesh hair = hairMesh(look.hairStyle, r);
    // The cap is open under its rim, where its inside shows at the temples.
    hair.twoSided = look.hairStyle != HairStyle::Bald;
    head.add(MakePart("hair", std::move(hair), p + "Hair", look.hair));
    for (int side = -1; side <= 1; side += 2) {
        float s = static_cast<float>(side);
        // Eyes, shines, cheeks and smile use material names without the patient's prefix, which
        // works because their colours are the same for all patients. A colour that varies by
        // patient needs the prefix.
        ArtPart& eye = head.add(MakePart(
            side < 0 ? "eyeL" : "eyeR", ShapeKit::ellipsoid({r * 0.12f, r * 0.16f, r * 0.08f}, 12, 8),
            "Patient_Eye", Hex(0x2b2233), {s * r * 0.36f, r * 0.12f, r * 0.86f}));
        eye.add(MakePart("shine", ShapeKit::ellipsoid(glm::vec3(r * 0.04f), 8, 6), "Patient_EyeShine",
                         Hex(0xffffff), {r * 0.03f, r * 0.05f, r * 0.06f}));
        // The yaw of 30 degrees to its own side lays the flat cheek along the curve of the head.
        head.add(MakePart(side < 0 ? "cheekL" : "cheekR",
                          ShapeKit::ellipsoid({r * 0.14f, r * 0.09f, r * 0.05f}, 12, 8), "Patient_Cheek",
                          Hex(0xff8a9a, 1.0f), {s * r * 0.55f, -r * 0.15f, r * 0.76f}, {0, s * 30.0f, 0}));
    }
    head.add(MakePart("nose", ShapeKit::ellipsoid({r * 0.13f, r * 0.11f, r * 0.12f}, 12, 8), p + "Skin",
                      look.skin, {0, -r * 0.05f, r * 0.95f}));
    {
        std::vector<glm::vec3> pts;
        std::vector<float> radii;
        for (int k = 0; k <= 8; ++k) {
            float t = static_cast<float>(k) / 8.0f * 2.0f - 1.0f;
            // Lowest in the middle, -0.52r at t = 0 against -0.42r at the corners, which also sit
            // further back to stay on the face.
            pts.push_back({t * r * 0.3f, -r * 0.42f - r * 0.1f * (1 - t * t), r * (0.9f - 0.12f * t * t)});
            radii.push_back(r * 0.035f);
        }
        head.add(MakePart("smile", ShapeKit::tube(pts, radii, 8), "Patient_Smile", Hex(0x8c2f39)));
    }
    ArtPart deco = headDecoration(type, r, p);
    if (!deco.name.empty()) head.add(std::move(deco));

    for (int side = -1; side <= 1; side += 2) {
        float s = static_cast<float>(side);
        // The 6 degree outward tilt is part of the rest pose. The animation poses give the arms
        // complete Euler angles, so they repeat this 6 and must change with it.
        ArtPart& arm = patient.add(MakePart(side < 0 ? "armL" : "armR",
                                            engine::MeshBuilders::capsule(0.055f, 0.36f, 14, 4), p + "Shirt",
                                            look.shirt, {s * 0.22f * w, 0.9f, 0}, {0, 0, s * 6.0f}));
        // Only the mesh moves down; the part's origin stays at shoulder height, and that is the
        // point the arm swings about. Moving the part instead would shift the pivot and carry the
        // hand with it.
        arm.mesh = ShapeKit::transformed(arm.mesh, ShapeKit::place({0, -0.15f, 0}));
        arm.add(MakePart("hand", ShapeKit::ellipsoid({0.055f, 0.06f, 0.05f}, 12, 8), p + "Skin", look.skin,
                         {0, -0.35f, 0}));

        ArtPart& leg = patient.add(
            MakePart(side < 0 ? "legL" : "legR", engine::MeshBuilders::capsule(0.075f, 0.32f, 14, 4),
                     p + "Trousers", look.trousers, {s * 0.09f * w, kPatientHipHeight, 0}));
        leg.mesh = ShapeKit::transformed(leg.mesh, ShapeKit::place({0, -0.12f, 0}));
        // The shin's origin is the knee, 0.25 below the hip, so bending it carries the shoe along.
        // Knee, shoe offset and shoe radius add up to 0.25 + 0.2 + 0.05 = 0.5, so these lengths
        // and kPatientHipHeight must agree for the soles to stand at y = 0.
        ArtPart& shin = leg.add(MakePart("shin", engine::MeshBuilders::capsule(0.065f, 0.28f, 14, 4),
                                         p + "Trousers", look.trousers, {0, -0.25f, 0}));
        shin.mesh = ShapeKit::transformed(shin.mesh, ShapeKit::place({0, -0.1f, 0}));
        shin.add(MakePart("shoe", ShapeKit::ellipsoid({0.075f, 0.05f, 0.12f}, 14, 8), p + "Shoes", look.shoes,
                          {0, -0.2f, 0.04f}));
    }
    return patient;
}

engine::AnimatorGraph PatientAnimatorGraph() {
    using engine::PoseTarget;
    // Sets the same seven paths that the walk clip moves, so entering a still state replaces
    // whatever the stride left, including the root's bob and turn. A limb added to the clip should
    // be added here too.
    auto still = [](glm::vec3 rootEuler, float thigh, float knee, float arm) {
        return engine::Pose{
            PoseTarget::of("").withPosition(glm::vec3(0.0f)).withEuler(rootEuler),
            PoseTarget::of("legL").withEuler({thigh, 0, 0}),
            PoseTarget::of("legR").withEuler({thigh, 0, 0}),
            PoseTarget::of("legL/shin").withEuler({knee, 0, 0}),
            PoseTarget::of("legR/shin").withEuler({knee, 0, 0}),
            PoseTarget::of("armL").withEuler({arm, 0, -6.0f}),
            PoseTarget::of("armR").withEuler({arm, 0, 6.0f}),
        };
    };

    // One stride: each leg swings 25 degrees either way, the knee bends as the leg comes through, the arms
    // swing against the legs, the body bobs twice.
    auto walk = std::make_shared<engine::AnimationClip>();
    walk->name = "PatientWalk";
    walk->length = 0.8f;
    walk->wrap = engine::WrapMode::Loop;
    engine::AnimationTrack root{"", {}, {}, {}, {}};
    engine::AnimationTrack legL{"legL", {}, {}, {}, {}}, legR{"legR", {}, {}, {}, {}};
    engine::AnimationTrack shinL{"legL/shin", {}, {}, {}, {}}, shinR{"legR/shin", {}, {}, {}, {}};
    engine::AnimationTrack armL{"armL", {}, {}, {}, {}}, armR{"armR", {}, {}, {}, {}};
    // Nine keys for eight steps: the last, at 0.8 s, repeats the first (phase 0 and a full turn
    // give the same angles), so the loop has no jump.
    for (int k = 0; k <= 8; ++k) {
        float t = walk->length * static_cast<float>(k) / 8.0f;
        float phase = glm::two_pi<float>() * static_cast<float>(k) / 8.0f;
        // At k = 2 swing is 25: the left leg is forward at -25 with its knee bent 30, the right
        // leg is back at 25 with a straight knee, and the left arm goes back by 20. At k = 6 the
        // sides change over.
        float swing = 25.0f * std::sin(phase);
        // The absolute value gives two rises of 0.03 per cycle, at k = 2 and k = 6. x and z stay
        // 0, so the clip walks on the spot and holds no forward travel.
        root.position.push_back({t, {0, 0.03f * std::abs(std::sin(phase)), 0}});
        // A constant 90 degree turn faces the patient along +x while walking, matching the Walk
        // state's still pose.
        root.euler.push_back({t, {0, 90.0f, 0}});
        legL.euler.push_back({t, {-swing, 0, 0}});
        legR.euler.push_back({t, {swing, 0, 0}});
        shinL.euler.push_back({t, {std::max(0.0f, swing) * 1.2f, 0, 0}});
        shinR.euler.push_back({t, {std::max(0.0f, -swing) * 1.2f, 0, 0}});
        armL.euler.push_back({t, {swing * 0.8f, 0, -6.0f}});
        armR.euler.push_back({t, {-swing * 0.8f, 0, 6.0f}});
    }
    // The tracks are copied into the clip here, so keys pushed onto the local tracks after this
    // line would be lost.
    walk->tracks = {root, legL, legR, shinL, shinR, armL, armR};

    engine::AnimatorGraph g;
    g.parameters = {{"Entered", engine::AnimatorParameterType::Trigger, 0}};
    g.states.push_back({"Idle", still({0, 0, 0}, 0, 0, 0), nullptr, 0.25f, 1.0f});
    g.states.push_back({"Walk", still({0, 90, 0}, 0, 0, 0), walk, 0.2f, 1.0f});
    // Thighs forward along the seat, shins down, hands on the armrests.
    g.states.push_back({"Sit", still({0, 0, 0}, -90.0f, 90.0f, -35.0f), nullptr, 0.35f, 1.0f});
    g.transitions.push_back(
        {"Idle", "Walk", {{"Entered", engine::AnimatorConditionMode::If, 0}}, false, 0, -1, false});
    // This transition has no condition and goes by kPatientWalkSeconds instead of a trigger.
    // Nothing leads out of Sit, so a further "Entered" doesn't restart the walk.
    g.transitions.push_back({"Walk", "Sit", {}, true, kPatientWalkSeconds, -1, false});
    g.defaultState = "Idle";
    return g;
}

} // namespace art
