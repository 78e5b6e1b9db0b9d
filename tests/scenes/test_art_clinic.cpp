// The clinic art: room, chairs, patients and close-up face are well formed, deterministic, sized as
// documented, different from each other where the shop and the patient list need it, and the patient's
// state machine walks in and sits on "Entered".
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/render/TextureLibrary.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "scenes/art/ClinicArt.h"
#include "scenes/art/ShapeKit.h"

using art::ArtPart;

namespace {

// Index list, normals, uvs and degenerate share of one mesh; names the mesh in every failure.
void expectWellFormed(const engine::Mesh& mesh, const std::string& what, std::size_t minTriangles,
                      std::size_t maxTriangles) {
    // A failed ASSERT below leaves only this helper, so the caller goes on to its next mesh.
    SCOPED_TRACE(what);
    const auto& tris = mesh.triangles();
    // Later code reads indices in threes, so an incomplete last triangle has to stop the check
    // here.
    ASSERT_EQ(tris.size() % 3, 0u);
    EXPECT_GE(mesh.triangleCount(), minTriangles);
    EXPECT_LE(mesh.triangleCount(), maxTriangles);
    // Marks the vertices that some triangle refers to; the others are exempt from the normal and
    // uv checks.
    std::vector<bool> used(mesh.vertexCount(), false);
    for (auto i : tris) {
        // Must come before the write to used and the vertex lookups further down, which rely on
        // every index being in range.
        ASSERT_LT(i, mesh.vertexCount());
        used[i] = true;
    }
    for (std::size_t v = 0; v < mesh.vertexCount(); ++v) {
        if (!used[v]) continue;
        ASSERT_NEAR(glm::length(mesh.normals()[v]), 1.0f, 1e-3f) << "vertex " << v;
        glm::vec2 uv = mesh.uv()[v];
        ASSERT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << "vertex " << v;
    }
    std::size_t degenerate = 0, inward = 0;
    for (std::size_t k = 0; k < mesh.triangleCount(); ++k) {
        glm::vec3 a = mesh.positions()[tris[3 * k]], b = mesh.positions()[tris[3 * k + 1]],
                  c = mesh.positions()[tris[3 * k + 2]];
        // The cross product points along the face's winding, and its length is twice the
        // triangle's area.
        glm::vec3 n = glm::cross(b - a, c - a);
        // A triangle with almost no area has no usable direction, so it is counted and left out of
        // the winding test.
        if (glm::length(n) < 1e-10f) {
            ++degenerate;
            continue;
        }
        // The sum of the three corner normals stands for the side the surface faces; a negative
        // dot product with the winding normal means that the triangle is turned inward.
        glm::vec3 smooth =
            mesh.normals()[tris[3 * k]] + mesh.normals()[tris[3 * k + 1]] + mesh.normals()[tris[3 * k + 2]];
        if (glm::dot(n, smooth) < 0) ++inward;
    }
    // Allows one triangle plus one for every full 50: a mesh of 2 may have 1, a mesh of 1000 may
    // have 21.
    EXPECT_LE(degenerate, mesh.triangleCount() / 50 + 1);
    // Faces wind the way their normals point (so back-face culling keeps them).
    EXPECT_LE(inward, mesh.triangleCount() / 50 + 1);
}

// Visits the whole tree and skips parts that carry no mesh. The limits are wide because the same
// range serves small details and large surfaces.
void expectPartsWellFormed(const ArtPart& root) {
    root.visit([&](const ArtPart& part, const std::string& path) {
        if (part.hasMesh()) expectWellFormed(part.mesh, root.name + "/" + path, 2, 20000);
    });
}

// Collects the models for the well-formedness test. Patients cycle through the face types by
// index, so the types are spread over them without building each combination. The labels repeat,
// which is why the test adds the model's own name to its trace.
std::vector<std::pair<std::string, ArtPart>> everyModel() {
    std::vector<std::pair<std::string, ArtPart>> all;
    all.emplace_back("room", art::MakeClinicRoom());
    for (int d = 0; d < art::kChairDesignCount; ++d) all.emplace_back("chair", art::MakeChair(d));
    for (int i = 0; i < art::kPatientArtCount; ++i)
        all.emplace_back("patient", art::MakePatient(i, static_cast<FaceType>(i % kFaceTypeCount)));
    for (const ArtPart& d : art::MakeDecorations()) all.emplace_back("decoration", d);
    all.emplace_back("happy", art::MakeExpression(true));
    all.emplace_back("sad", art::MakeExpression(false));
    all.emplace_back("face", art::MakeCloseUpFace(0));
    all.emplace_back("lips", art::MakeCloseUpLips(0));
    return all;
}

// Flattens a tree into one list of numbers in visiting order: positions, uvs, triangle indices,
// then the part's offset and red channel. Comparing two lists is therefore exact, with no
// tolerance, and also depends on the order of the parts.
std::vector<float> bytesOf(const ArtPart& root) {
    std::vector<float> out;
    root.visit([&](const ArtPart& p, const std::string&) {
        for (glm::vec3 v : p.mesh.positions()) out.insert(out.end(), {v.x, v.y, v.z});
        for (glm::vec2 v : p.mesh.uv()) out.insert(out.end(), {v.x, v.y});
        for (auto i : p.mesh.triangles()) out.push_back(static_cast<float>(i));
        out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.material.color.r});
    });
    return out;
}

// The whole tree's bounds in the root's space.
engine::Bounds boundsOf(const ArtPart& part, const glm::mat4& parent = glm::mat4(1.0f)) {
    engine::Bounds b;
    // The parent's matrix goes on the left, so a child's placement is applied first and then
    // carried along by its ancestors.
    glm::mat4 here = parent * art::ShapeKit::place(part.position, part.euler, part.scale);
    // Each vertex is transformed, not just the corners of a local box, so a rotated part does not
    // inflate the result.
    for (glm::vec3 v : part.mesh.positions()) b.encapsulate(glm::vec3(here * glm::vec4(v, 1.0f)));
    for (const ArtPart& c : part.children) {
        engine::Bounds cb = boundsOf(c, here);
        // A branch without vertices has empty bounds and must add nothing to the total.
        if (!cb.empty()) b.encapsulate(cb);
    }
    return b;
}

} // namespace

TEST(ArtClinicMeshes, EveryModelIsWellFormed) {
    for (const auto& [what, model] : everyModel()) {
        SCOPED_TRACE(what + " " + model.name);
        expectPartsWellFormed(model);
    }
}

TEST(ArtClinicMeshes, CloseUpMeshesHaveTheirTriangleBudgets) {
    struct Case {
        const char* name;
        engine::Mesh mesh;
        std::size_t min, max;
    } cases[] = {
        {"face", art::MakeFaceMesh(), 1500, 6000},
        {"lips", art::MakeLipsMesh(), 500, 3000},
    };
    // These two get far tighter limits than the 2 to 20000 used for whole models, so a lost or
    // exploding subdivision shows up.
    for (const Case& c : cases) expectWellFormed(c.mesh, c.name, c.min, c.max);
}

TEST(ArtClinicMeshes, BuildingTwiceGivesTheSameBytes) {
    // Each builder is called twice with the same arguments, so anything random or left over from
    // the first call would make the lists differ.
    EXPECT_EQ(bytesOf(art::MakeClinicRoom()), bytesOf(art::MakeClinicRoom()));
    EXPECT_EQ(bytesOf(art::MakeChair(4)), bytesOf(art::MakeChair(4)));
    EXPECT_EQ(bytesOf(art::MakePatient(7, FaceType::GreyBeard)),
              bytesOf(art::MakePatient(7, FaceType::GreyBeard)));
    EXPECT_EQ(bytesOf(art::MakeCloseUpFace(3)), bytesOf(art::MakeCloseUpFace(3)));
    EXPECT_EQ(bytesOf(art::MakeDecoration(FaceType::BigBeard)),
              bytesOf(art::MakeDecoration(FaceType::BigBeard)));
}

TEST(ArtClinicMeshes, SizesAndPivotsAsDocumented) {
    for (int d = 0; d < art::kChairDesignCount; ++d) {
        SCOPED_TRACE(d);
        engine::Bounds b = boundsOf(art::MakeChair(d));
        EXPECT_NEAR(b.min.y, 0.0f, 0.01f); // stands on the floor
        EXPECT_GT(b.max.y, 1.2f);
        EXPECT_LT(b.max.y, 1.5f);
        EXPECT_LT(b.size().x, 1.0f);
        // The seat top lies just under the seat point.
        ArtPart chair = art::MakeChair(d);
        const ArtPart* seat = chair.find("seat");
        ASSERT_NE(seat, nullptr);
        // Adds the part's height to the top of its unplaced mesh, which must come out 0.05 below
        // the seat point.
        EXPECT_NEAR(seat->position.y + seat->mesh.bounds().max.y, art::kChairSeatPoint.y - 0.05f, 0.01f);
    }
    for (int i = 0; i < art::kPatientArtCount; ++i) {
        SCOPED_TRACE(i);
        engine::Bounds b = boundsOf(art::MakePatient(i, FaceType::Plain));
        EXPECT_NEAR(b.min.y, 0.0f, 0.03f); // feet on the floor
        EXPECT_GT(b.max.y, 1.3f);
        EXPECT_LT(b.max.y, 1.7f);
        // Centred sideways, so a patient placed at a point does not stand or sit off to one side.
        EXPECT_NEAR(b.center().x, 0.0f, 0.05f);
    }
    engine::Mesh face = art::MakeFaceMesh();
    EXPECT_NEAR(face.bounds().size().x, 2.2f, 0.05f);
    EXPECT_GT(face.bounds().max.z, 0.3f); // bulges toward the viewer at +z
    // The mouth stays open: no face vertex inside the opening.
    for (glm::vec3 p : face.positions()) {
        // Dividing by the opening's half width and half height turns its ellipse into a unit
        // circle: (0.28, 0) gives 1, while (0.14, 0) gives 0.25 and fails. The limit of 0.98
        // leaves about one percent of the radius for rounding.
        glm::vec2 q = glm::vec2(p.x, p.y) / glm::vec2(0.28f, 0.17f);
        ASSERT_GE(glm::dot(q, q), 0.98f) << p.x << "," << p.y;
    }
    engine::Bounds lips = art::MakeLipsMesh().bounds();
    // The lips must reach past the opening's half width of 0.28 on both sides, so no gap shows at
    // the corners of the mouth.
    EXPECT_LT(lips.min.x, -0.28f);
    EXPECT_GT(lips.max.x, 0.28f);
}

TEST(ArtClinicTextures, EveryNamedTextureIsColourful) {
    auto& library = engine::TextureLibrary::global();
    // Both registrations have to come before the lookups below, which expect to find the images in
    // the global library.
    art::RegisterClinicTextures();
    art::RegisterFaceTextures();
    std::vector<std::string> names{"Tex_Floor", "Tex_Wall", "Tex_Sky", "Tex_Poster"};
    for (int i = 0; i < art::kPatientArtCount; ++i) {
        names.push_back(art::FaceTextureName(i));
        names.push_back(art::LipsTextureName(i));
    }
    // The four room textures take slots 0 to 3, so slot 4 is patient 0. Names count from one, so
    // the last index, 17, gives "Lips_18".
    EXPECT_EQ(names[4], "Face_01");
    EXPECT_EQ(names.back(), "Lips_18");
    // Pictures compared as strings: GCC 12 warns falsely on ordering byte vectors.
    std::set<std::string> distinctFaces;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const engine::TextureImage* img = library.find(name);
        ASSERT_NE(img, nullptr);
        std::set<std::uint32_t> colours;
        // Steps through the pixels four bytes at a time and packs red, green and blue into one
        // number, leaving alpha out: 255, 128, 0 becomes 0xFF8000. The k + 3 bound stops before an
        // incomplete pixel.
        for (std::size_t k = 0; k + 3 < img->rgba.size(); k += 4)
            colours.insert(img->rgba[k] << 16 | img->rgba[k + 1] << 8 | img->rgba[k + 2]);
        EXPECT_GE(colours.size(), 3u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that leaves the lips and room textures out.
        if (name.rfind("Face_", 0) == 0)
            distinctFaces.insert(std::string(img->rgba.begin(), img->rgba.end()));
    }
    // Identical pictures collapse into one set entry, so a smaller count means that two patients
    // share a face.
    EXPECT_EQ(distinctFaces.size(), static_cast<std::size_t>(art::kPatientArtCount));
}

TEST(ArtClinicVariety, ChairDesignsDifferPairwise) {
    std::vector<ArtPart> chairs;
    for (int d = 0; d < art::kChairDesignCount; ++d) chairs.push_back(art::MakeChair(d));
    ASSERT_GE(chairs.size(), 9u);
    for (std::size_t a = 0; a < chairs.size(); ++a)
        for (std::size_t b = a + 1; b < chairs.size(); ++b) {
            SCOPED_TRACE(std::to_string(a) + " vs " + std::to_string(b));
            EXPECT_NE(chairs[a].name, chairs[b].name);
            // Either a different seat colour or a different back or headrest mesh is enough. The
            // parts are used without a null check, so every design must have a seat, a back and a
            // headrest under these names.
            bool colour = chairs[a].find("seat")->material.color != chairs[b].find("seat")->material.color;
            bool shape =
                chairs[a].find("back")->mesh.positions() != chairs[b].find("back")->mesh.positions() ||
                chairs[a].find("headrest")->mesh.positions() != chairs[b].find("headrest")->mesh.positions();
            EXPECT_TRUE(colour || shape);
        }
    for (const char* part : {"seat", "back", "headrest", "base", "armL", "armR"})
        EXPECT_NE(chairs[0].find(part), nullptr) << part;
}

TEST(ArtClinicVariety, PatientsDifferPairwiseAndWearTheirLook) {
    for (int a = 0; a < art::kPatientArtCount; ++a) {
        art::PatientLook la = art::PatientLookFor(a);
        ArtPart patient = art::MakePatient(a, FaceType::Plain);
        EXPECT_EQ(patient.name, "Char_" + std::to_string(a + 1));
        EXPECT_EQ(patient.find("body")->material.color, la.shirt);
        EXPECT_EQ(patient.find("head")->material.color, la.skin);
        // The hair is looked up by path, as a child of the head.
        EXPECT_EQ(patient.find("head/hair")->material.color, la.hair);
        for (int b = a + 1; b < art::kPatientArtCount; ++b) {
            art::PatientLook lb = art::PatientLookFor(b);
            // At least two of skin, hair (colour or style) and clothes set them apart.
            int differences = (la.skin != lb.skin) + (la.hair != lb.hair || la.hairStyle != lb.hairStyle) +
                              (la.shirt != lb.shirt || la.trousers != lb.trousers);
            // Each group counts once, so the sum runs from 0 to 3. Two patients who share only
            // their skin score 2 and pass; sharing hair as well leaves 1 and fails.
            EXPECT_GE(differences, 2) << a << " vs " << b;
        }
    }
}

TEST(ArtClinicDecorations, EveryFaceTypeWearsItsDecoration) {
    struct Case {
        FaceType type;
        const char* name;
    } cases[] = {{FaceType::Plain, ""},
                 {FaceType::Moustache, "Moustache"},
                 {FaceType::BigBeard, "BigBeard"},
                 {FaceType::BlueMoustache, "BlueMoustache"},
                 {FaceType::GreyBeard, "GreyBeard"},
                 {FaceType::ChinSpot, "ChinSpot"},
                 {FaceType::BrownMoustache, "brownMoustache"}};
    // Holds the six names that may appear under a head. Plain has an empty name that is not among
    // them, so a plain patient must have none of the six.
    const std::set<std::string> all{"Moustache", "BigBeard", "BlueMoustache",
                                    "GreyBeard", "ChinSpot", "brownMoustache"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(art::DecorationName(c.type), c.name);
        ArtPart patient = art::MakePatient(3, c.type);
        // The loop below demands both directions: the patient's own decoration is present, and the
        // other five are absent.
        const ArtPart* head = patient.find("head");
        for (const std::string& other : all)
            EXPECT_EQ(head->find(other) != nullptr, other == c.name) << other;
        ArtPart close = art::MakeDecoration(c.type);
        EXPECT_EQ(close.name, c.name);
        // Plain still returns a part, but an empty one, so callers can tell by hasMesh that there
        // is nothing to wear.
        EXPECT_EQ(close.hasMesh(), c.type != FaceType::Plain);
        if (close.hasMesh()) {
            EXPECT_FALSE(close.active); // shown only when the level dresses the patient
            EXPECT_EQ(close.material.color, art::DecorationColour(c.type));
        }
    }
    glm::vec4 blue = art::DecorationColour(FaceType::BlueMoustache);
    // These colour checks compare channels instead of exact values, so a shade can be adjusted as
    // long as blue stays clearly blue, grey stays neutral and light, and brown runs from red down
    // to blue.
    EXPECT_GT(blue.b, blue.r + 0.3f);
    glm::vec4 grey = art::DecorationColour(FaceType::GreyBeard);
    EXPECT_NEAR(grey.r, grey.b, 0.06f);
    EXPECT_GT(grey.r, 0.5f);
    glm::vec4 brown = art::DecorationColour(FaceType::BrownMoustache);
    EXPECT_TRUE(brown.r > brown.g && brown.g > brown.b);
    // One for each face type except Plain.
    EXPECT_EQ(art::MakeDecorations().size(), 6u);
}

TEST(ArtClinicDecorations, ExpressionsHaveEyesAndBrows) {
    for (bool happy : {true, false}) {
        ArtPart e = art::MakeExpression(happy);
        EXPECT_EQ(e.name, happy ? "Happy" : "Sad");
        for (const char* part : {"eyeL", "eyeR", "browL", "browR"}) EXPECT_NE(e.find(part), nullptr) << part;
    }
    // Having the same named parts is not enough: the two expressions must differ in geometry,
    // placement or colour.
    EXPECT_NE(bytesOf(art::MakeExpression(true)), bytesOf(art::MakeExpression(false)));
}

namespace {

// The patient as scene objects, as the clinic will build it (names only: the state machine needs paths).
engine::GameObject& buildObjects(engine::Scene& scene, const ArtPart& part, engine::GameObject* parent) {
    engine::GameObject& o = scene.createObject(part.name, parent);
    o.transform().setLocalPosition(part.position);
    // Recursing with the new object as parent repeats the art's hierarchy, so a path that is valid
    // in the art names the same object in the scene.
    for (const ArtPart& c : part.children) buildObjects(scene, c, &o);
    return o;
}

} // namespace

TEST(ArtClinicPatientAnimation, EnteredWalksInThenSits) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scenes().createScene("S");
    ArtPart art = art::MakePatient(0, FaceType::Plain);
    engine::GameObject& patient = buildObjects(scene, art, nullptr);

    engine::AnimatorGraph graph = art::PatientAnimatorGraph();
    // Every path the graph animates exists on the patient.
    for (const auto& state : graph.states) {
        // Looked up in the art tree from the patient's root; a renamed part would otherwise leave
        // the graph with a path that leads nowhere.
        for (const auto& target : state.pose)
            EXPECT_NE(art.find(target.path), nullptr) << state.name << " " << target.path;
        // A state may have no clip, in which case only its pose is checked.
        if (state.clip) {
            for (const auto& track : state.clip->tracks)
                EXPECT_NE(art.find(track.path), nullptr) << track.path;
        }
    }

    auto& animator = patient.addComponent<engine::AnimatorStateMachine>(graph);
    runtime.frame(0.1);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // A second frame without a trigger shows that the graph does not leave Idle by itself.
    runtime.frame(0.1);
    EXPECT_EQ(animator.currentStateName(), "Idle");

    animator.SetTrigger("Entered");
    runtime.frame(0.1);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    engine::GameObject* legL = patient.findChild("legL");
    // Collects the leg's pitch in whole degrees over 0.8 s; a leg that stood still would leave a
    // single value, so three or more mean real motion.
    std::set<int> swings;
    for (int k = 0; k < 8; ++k) {
        runtime.frame(0.1);
        swings.insert(static_cast<int>(std::lround(legL->transform().localEulerAngles().x)));
    }
    EXPECT_GE(swings.size(), 3u); // the legs swing while walking
    EXPECT_EQ(animator.currentStateName(), "Walk");

    // Two more seconds without another trigger: the walk has to end in Sit by itself, with the
    // blend finished before the pose is measured.
    for (int k = 0; k < 20; ++k) runtime.frame(0.1);
    EXPECT_EQ(animator.currentStateName(), "Sit");
    EXPECT_FALSE(animator.isInTransition());
    // The angle is read as 270, the same rotation as -90 about x.
    EXPECT_NEAR(legL->transform().localEulerAngles().x, 270.0f, 0.5f); // thighs forward along the seat
    EXPECT_NEAR(patient.transform().localEulerAngles().y, 0.0f, 0.5f); // facing out of the chair
}
