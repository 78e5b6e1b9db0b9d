// The dental tools' procedural art: well-formed, deterministic part meshes, tips on their documented axes,
// the marker rule landing the ring on the hit, the pliers' hinge, the tilt states and the effect pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "scenes/art/ToolArt.h"
#include "scenes/art/ToolEffectsArt.h"
#include "scenes/art/ToolTiltPoses.h"

namespace {

using art::ToolKind;

// The w of 1 makes the matrix's translation count, as points need. Directions go through glm::mat3
// in the tests below, which drops it.
glm::vec3 apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// A search that may only match at index 0 is a prefix test, so it is true for the mount itself and
// for everything below it.
bool underMarker(const std::string& path) { return path.rfind(art::kToolCircleMountPath, 0) == 0; }

// Every mesh vertex of the model in tool space, the marker ring left out (it floats in front of the tip).
std::vector<glm::vec3> modelVertices(const art::ToolModel& model) {
    // Gathers points part by part, each carried into tool space by the part's own matrix. The
    // return in the lambda skips just that one part, since the lambda has no way to stop the walk.
    std::vector<glm::vec3> out;
    model.root.visit([&](const art::ArtPart& part, const std::string& path) {
        if (!part.hasMesh() || underMarker(path)) return;
        const glm::mat4 m = model.partToTool(path);
        for (const glm::vec3& p : part.mesh.positions()) out.push_back(apply(m, p));
    });
    return out;
}

// Adds nothing to the googletest base class. It exists so that each TEST_P below runs once per
// tool kind, which it reads through GetParam.
class ToolArtTest : public ::testing::TestWithParam<ToolKind> {};

// The tool names become part of the test names, so googletest needs them to be distinct and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(AllTools, ToolArtTest,
                         ::testing::Values(ToolKind::Bling, ToolKind::Braces, ToolKind::Change,
                                           ToolKind::Color, ToolKind::Dirt, ToolKind::Fill, ToolKind::Shape),
                         [](const auto& row) { return std::string(art::ToolName(row.param)); });

TEST_P(ToolArtTest, EveryPartMeshIsWellFormed) {
    const art::ToolModel model = art::BuildToolModel(GetParam());
    EXPECT_EQ(model.root.name, art::ToolName(GetParam()));
    model.root.visit([&](const art::ArtPart& part, const std::string& path) {
        // Some parts are bare pivots that only carry a transform, so a part without a mesh is no
        // error. One that has a mesh must have at least one triangle.
        if (!part.hasMesh()) return;
        SCOPED_TRACE(path);
        const engine::Mesh& mesh = part.mesh;
        const auto& tris = mesh.triangles();
        ASSERT_EQ(tris.size() % 3, 0u);
        ASSERT_GT(tris.size(), 0u);
        // A failed ASSERT inside the lambda ends the checks for this part only, and the walk goes
        // on to the next. It still has to stop here, as the code below uses the indices.
        for (std::uint32_t i : tris) ASSERT_LT(i, mesh.vertexCount());
        ASSERT_EQ(mesh.normals().size(), mesh.vertexCount());
        ASSERT_EQ(mesh.uv().size(), mesh.vertexCount());
        for (const glm::vec3& n : mesh.normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
        for (const glm::vec2& t : mesh.uv()) {
            ASSERT_GE(t.x, 0.0f);
            ASSERT_LE(t.x, 1.0f);
            ASSERT_GE(t.y, 0.0f);
            ASSERT_LE(t.y, 1.0f);
        }
        // A usable face normal has length one, so anything shorter than 0.5 is counted as a
        // triangle without area. The integer division in the limit allows none at all in a part
        // with fewer than 50 triangles.
        std::size_t degenerate = 0;
        for (std::size_t k = 0; k < mesh.triangleCount(); ++k)
            if (glm::length(mesh.faceNormal(k)) < 0.5f) ++degenerate;
        EXPECT_LE(degenerate, mesh.triangleCount() / 50) << "degenerate triangles";
        EXPECT_FALSE(part.material.name.empty());
        EXPECT_GT(part.material.color.a, 0.0f);
    });
    // Puts the count into the test report, where a tool creeping toward the limit can be seen
    // before the test fails. The limits apply to the whole model, not to single parts.
    RecordProperty("triangles", static_cast<int>(model.triangleCount()));
    EXPECT_GE(model.triangleCount(), 500u);
    EXPECT_LE(model.triangleCount(), 3000u);
}

TEST_P(ToolArtTest, BuildsTheSameBytesTwice) {
    const art::ToolModel a = art::BuildToolModel(GetParam());
    const art::ToolModel b = art::BuildToolModel(GetParam());
    // The pointers lead into a and b, which have to outlive both lists. Parts are paired by their
    // place in the walk, so a change of order between two builds fails as well.
    std::vector<const art::ArtPart*> pa, pb;
    a.root.visit([&](const art::ArtPart& p, const std::string&) { pa.push_back(&p); });
    b.root.visit([&](const art::ArtPart& p, const std::string&) { pb.push_back(&p); });
    // The loop below runs over pa and uses the same index in pb, so the lengths have to match
    // before it starts.
    ASSERT_EQ(pa.size(), pb.size());
    // Pivots have empty arrays, whose data pointer may be null, so memcmp is called only when
    // there is something to compare.
    const auto same = [](const auto& x, const auto& y) {
        return x.size() == y.size() &&
               (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(x[0])) == 0);
    };
    for (std::size_t i = 0; i < pa.size(); ++i) {
        SCOPED_TRACE(pa[i]->name);
        EXPECT_EQ(pa[i]->name, pb[i]->name);
        EXPECT_TRUE(same(pa[i]->mesh.positions(), pb[i]->mesh.positions()));
        EXPECT_TRUE(same(pa[i]->mesh.normals(), pb[i]->mesh.normals()));
        EXPECT_TRUE(same(pa[i]->mesh.uv(), pb[i]->mesh.uv()));
        EXPECT_TRUE(same(pa[i]->mesh.triangles(), pb[i]->mesh.triangles()));
        EXPECT_EQ(pa[i]->position, pb[i]->position);
        EXPECT_EQ(pa[i]->euler, pb[i]->euler);
    }
}

TEST_P(ToolArtTest, TipIsTheExtremeAlongItsAxisWithTheGripAtTheOrigin) {
    const art::ToolModel model = art::BuildToolModel(GetParam());
    const bool brush = GetParam() == ToolKind::Color;
    // The brush points along -x and the other tools along -z. Every measurement below is taken
    // along dir, so one set of checks serves both.
    const glm::vec3 dir = brush ? glm::vec3(-1, 0, 0) : glm::vec3(0, 0, -1);
    EXPECT_EQ(model.tipDirection, dir);
    // On the axis: only the axis component is set.
    EXPECT_EQ(model.tipOffset, dir * glm::dot(model.tipOffset, dir));

    const std::vector<glm::vec3> vertices = modelVertices(model);
    // For an empty list max_element returns the end iterator, which must not be dereferenced.
    ASSERT_FALSE(vertices.empty());
    const auto extreme = *std::max_element(vertices.begin(), vertices.end(), [&](glm::vec3 a, glm::vec3 b) {
        return glm::dot(a, dir) < glm::dot(b, dir);
    });
    EXPECT_NEAR(glm::dot(extreme, dir), glm::dot(model.tipOffset, dir), 0.006f);
    // The tip sits among the vertices on that extreme plane (a point, or the middle of a flat face).
    glm::vec3 lo(1e9f), hi(-1e9f);
    // Boxes the vertices lying within 0.006 of the furthest one along dir. The comma joins both
    // updates under the one if, and the reversed start values let the first vertex set both
    // corners.
    for (const glm::vec3& v : vertices)
        if (glm::dot(extreme - v, dir) < 0.006f) lo = glm::min(lo, v), hi = glm::max(hi, v);
    const glm::vec3 slack(0.01f);
    // The slack of 0.01 is needed for sharp tips: when a single vertex forms the extreme, the box
    // has no size and rounding alone could put the tip outside it.
    EXPECT_TRUE(glm::all(glm::lessThanEqual(lo - slack, model.tipOffset)) &&
                glm::all(glm::lessThanEqual(model.tipOffset, hi + slack)))
        << "tip off the extreme, which spans " << lo.x << "," << lo.y << " to " << hi.x << "," << hi.y;
    EXPECT_LT(glm::length(hi - lo), 0.15f) << "the extreme is a small spot";

    // The tip pivot is where the rays start, unturned so its -z (brush: -x) is the ray.
    const glm::mat4 tip = model.partToTool(art::kToolTipPath);
    // Requires the tip pivot to be a real part of the tree, since the two checks after this rest
    // on its matrix.
    ASSERT_NE(model.find(art::kToolTipPath), nullptr);
    EXPECT_LT(glm::length(apply(tip, glm::vec3(0.0f)) - model.tipOffset), 1e-5f);
    // The direction has to come out unchanged, which fails if the pivot or one of its parents
    // turns it away from the ray or scales it.
    EXPECT_LT(glm::length(glm::mat3(tip) * dir - dir), 1e-5f);

    // The grip (origin) lies inside the model's length: handles reach behind it.
    float back = -1e9f, length = 0.0f, across = 0.0f;
    // Splits each vertex into a part along the axis and a rest. With dir (0, 0, -1) and v (0.3,
    // 0.4, 0.5), the dot product is -0.5, so back becomes 0.5, and the rest (0.3, 0.4, 0) gives an
    // across of 0.5.
    for (const glm::vec3& v : vertices) {
        back = std::max(back, -glm::dot(v, dir));
        across = std::max(across, glm::length(v - dir * glm::dot(v, dir)));
    }
    // Adds the reach behind the grip to the reach in front of it: 0.6 behind and 1.1 to the tip
    // make 1.7, inside the limits below.
    length = back + glm::dot(model.tipOffset, dir);
    EXPECT_GT(back, 0.2f);
    EXPECT_GT(length, 1.4f);
    EXPECT_LT(length, 2.4f);
    EXPECT_LT(across, 0.45f);
}

// The tips' own marker rules: "marker local x = base - hit distance".
struct MarkerCase {
    ToolKind kind;
    // The ring's local x for a hit at distance zero. It depends on where the ring's mount sits in
    // the tool, so moving the mount means changing this number too.
    float base;
};

TEST(ToolArtMarker, RingLandsOnTheHitAndFacesTheTool) {
    const MarkerCase cases[] = {
        {ToolKind::Dirt, 0.35f}, {ToolKind::Shape, 0.3f}, {ToolKind::Fill, 0.33f}, {ToolKind::Color, -0.87f}};
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(art::ToolName(c.kind));
        art::ToolModel model = art::BuildToolModel(c.kind);
        ASSERT_TRUE(model.hasMarker());
        EXPECT_FLOAT_EQ(model.markerBase, c.base);
        const art::ArtPart* ring = model.find(art::kToolCirclePath);
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->material.texture, art::kCircleTexture);
        for (float distance : {0.1f, 0.4f, 1.2f}) {
            // Moves the ring as the rule says: the dirt tool with base 0.35 and a hit at 0.4 puts
            // it at -0.05. Casting const away is allowed because model itself is not const.
            const_cast<art::ArtPart*>(ring)->position.x = c.base - distance;
            // Has to be fetched again after every move, as a matrix taken earlier would still hold
            // the old position.
            const glm::mat4 m = model.partToTool(art::kToolCirclePath);
            const glm::vec3 hit = model.tipOffset + model.tipDirection * distance;
            EXPECT_LT(glm::length(apply(m, glm::vec3(0.0f)) - hit), 1e-4f) << distance;
            // The ring's face is its local +z. Added to the tip direction it gives zero only when
            // the two are exactly opposite, so the ring looks back at the tool.
            EXPECT_LT(glm::length(glm::normalize(glm::mat3(m) * glm::vec3(0, 0, 1)) + model.tipDirection),
                      1e-4f);
        }
    }
    for (ToolKind kind : {ToolKind::Bling, ToolKind::Braces, ToolKind::Change})
        EXPECT_EQ(art::BuildToolModel(kind).find(art::kToolCirclePath), nullptr) << art::ToolName(kind);
}

TEST(ToolArtMarker, RingMeshIsFlatDoubleSidedAndCoversTheTexture) {
    const engine::Mesh ring = art::CircleMarkerMesh();
    ASSERT_GT(ring.triangleCount(), 0u);
    // Sorts the triangles by the side they face. The two checks below need equal halves that add
    // up to the full count, so a tilted triangle fails the second one.
    int front = 0, back = 0;
    for (std::size_t k = 0; k < ring.triangleCount(); ++k) {
        const glm::vec3 n = ring.faceNormal(k);
        if (n.z > 0.99f) ++front;
        if (n.z < -0.99f) ++back;
    }
    EXPECT_EQ(front, back);
    EXPECT_EQ(front + back, static_cast<int>(ring.triangleCount()));
    EXPECT_NEAR(ring.bounds().max.x, art::kCircleRadius, 1e-5f);
    EXPECT_NEAR(ring.bounds().size().z, 0.0f, 1e-6f);
    float uMin = 1, uMax = 0;
    // The limits start reversed at 1 and 0, so that the real coordinates set them. Reaching both
    // ends means the picture is neither cropped nor shrunk across the ring.
    for (const glm::vec2& t : ring.uv()) uMin = std::min(uMin, t.x), uMax = std::max(uMax, t.x);
    EXPECT_NEAR(uMin, 0.0f, 1e-5f);
    EXPECT_NEAR(uMax, 1.0f, 1e-5f);
}

// The lowest point of a part's mesh (in tool space) toward the tip.
glm::vec3 beakPoint(const art::ToolModel& model, const char* path) {
    // The path must name an existing part with a mesh, since the pointer is dereferenced without a
    // check.
    const art::ArtPart* part = model.find(path);
    const glm::mat4 m = model.partToTool(path);
    glm::vec3 best(0.0f, 0.0f, 1e9f);
    for (const glm::vec3& p : part->mesh.positions()) {
        const glm::vec3 q = apply(m, p);
        // The tool points along -z, so the smallest z is the point furthest forward. Of several
        // equal points the first one wins.
        if (q.z < best.z) best = q;
    }
    return best;
}

TEST(ToolArtPliers, SameHandleOffsetSwingsTheBeaksApartAroundTheHinge) {
    art::ToolModel model = art::BuildToolModel(ToolKind::Change);
    ASSERT_NE(model.find("Model/upperHandle"), nullptr);
    ASSERT_NE(model.find("Model/lowerhandle"), nullptr);
    const glm::vec3 upperRest = beakPoint(model, art::kPliersUpperHandlePath);
    const glm::vec3 lowerRest = beakPoint(model, art::kPliersLowerHandlePath);
    EXPECT_LT(std::abs(upperRest.y - lowerRest.y), 0.02f) << "closed at rest";

    // The jaw rule adds the same z offset (|h| * -50 degrees) to both handles.
    for (const char* path : {art::kPliersUpperHandlePath, art::kPliersLowerHandlePath})
        const_cast<art::ArtPart*>(model.find(path))->euler.z += -20.0f;
    // Measured again with the handles turned. The offset of -20 degrees is what the jaw rule gives
    // for h = 0.4, and the same sign on both handles has to drive the beaks in opposite
    // directions.
    const glm::vec3 upper = beakPoint(model, art::kPliersUpperHandlePath);
    const glm::vec3 lower = beakPoint(model, art::kPliersLowerHandlePath);
    EXPECT_GT(upper.y, upperRest.y + 0.1f);
    EXPECT_LT(lower.y, lowerRest.y - 0.1f);
    // The beaks have to open evenly about the plane y = 0. The x checks after it make sure that
    // they swing without drifting sideways.
    EXPECT_NEAR(upper.y, -lower.y, 0.01f);
    EXPECT_NEAR(upper.x, 0.0f, 0.01f);
    EXPECT_NEAR(lower.x, 0.0f, 0.01f);
}

TEST(ToolArtParts, NamedMovingPartsExist) {
    EXPECT_NE(art::BuildToolModel(ToolKind::Shape).find(art::kGrinderBurrPath), nullptr);
    for (int k = 0; k < art::kToolKindCount; ++k) {
        // The cast needs the tool kinds to be numbered from 0 without gaps, up to one less than
        // the count.
        const art::ToolModel model = art::BuildToolModel(static_cast<ToolKind>(k));
        EXPECT_NE(model.find(art::kToolModelPath), nullptr) << model.root.name;
    }
    EXPECT_EQ(art::BuildAllToolModels().size(), static_cast<std::size_t>(art::kToolKindCount));
}

// Evaluates a state's conditions against flag values, as the state machine would.
bool holds(const art::ToolTiltState& s, const std::map<std::string, int>& values) {
    // All conditions must hold, so the first that fails decides. A state with isRight as If and
    // isCorner as IfNot holds for values 1 and 0, but not for 1 and 1.
    for (const engine::AnimatorCondition& c : s.conditions) {
        // Throws if the flag is missing, so each row of values has to name every flag that any
        // state of that tool tests.
        const int v = values.at(c.parameter);
        switch (c.mode) {
        case engine::AnimatorConditionMode::If:
            if (v == 0) return false;
            break;
        case engine::AnimatorConditionMode::IfNot:
            if (v != 0) return false;
            break;
        case engine::AnimatorConditionMode::Equals:
            if (v != c.threshold) return false;
            break;
        // A mode not listed above counts as not holding, so a state using one would match no row
        // until it is handled here.
        default: return false;
        }
    }
    // A state without conditions must not count as a match, or it would match every combination
    // and spoil the count of exactly one.
    return !s.conditions.empty();
}

struct TiltCase {
    ToolKind kind;
    // One map per combination to try, giving each flag's value by name. Switches are written as 0
    // or 1, so that they share a type with the numbered State flag.
    std::vector<std::map<std::string, int>> flagValues;
};

TEST(ToolArtTilt, EveryFlagCombinationSelectsExactlyOneStateWhosePoseResolves) {
    const std::vector<TiltCase> cases{
        {ToolKind::Dirt,
         {{{"isRight", 0}, {"isCorner", 0}},
          {{"isRight", 0}, {"isCorner", 1}},
          {{"isRight", 1}, {"isCorner", 0}},
          {{"isRight", 1}, {"isCorner", 1}}}},
        {ToolKind::Fill, {{{"isRight", 0}, {"isCorner", 0}}, {{"isRight", 1}, {"isCorner", 1}}}},
        {ToolKind::Shape, {{{"isRight", 1}, {"isCorner", 0}}, {{"isRight", 0}, {"isCorner", 1}}}},
        {ToolKind::Color, {{{"isLeft", 0}}, {{"isLeft", 1}}}},
        {ToolKind::Change, {{{"State", 0}}, {{"State", 1}}, {{"State", 2}}, {{"State", 3}}}},
    };
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(art::ToolName(c.kind));
        const auto states = art::ToolTiltPoses(c.kind);
        const art::ToolModel model = art::BuildToolModel(c.kind);
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(states.front().name, "Neutral");
        std::set<std::string> reached;
        for (const auto& values : c.flagValues) {
            int matches = 0;
            for (const auto& s : states)
                if (holds(s, values)) ++matches, reached.insert(s.name);
            // Zero matches would leave the tool without a pose for these flags, and two would make
            // the result depend on the order of the states.
            EXPECT_EQ(matches, 1);
        }
        // The set keeps each state name once, so two rows that select the same state make it too
        // small. The four dirt rows, for example, have to reach four different states.
        EXPECT_EQ(reached.size(), c.flagValues.size()) << "each combination turns the tool its own way";
        for (const auto& s : states)
            for (const engine::PoseTarget& t : s.pose) EXPECT_NE(model.find(t.path), nullptr) << t.path;
    }
    for (ToolKind kind : {ToolKind::Bling, ToolKind::Braces}) EXPECT_EQ(art::ToolTiltPoses(kind).size(), 1u);
}

TEST(ToolArtTilt, GraphDeclaresTheFlagsItTests) {
    for (int k = 0; k < art::kToolKindCount; ++k) {
        const engine::AnimatorGraph graph = art::ToolTiltGraph(static_cast<ToolKind>(k));
        SCOPED_TRACE(art::ToolName(static_cast<ToolKind>(k)));
        EXPECT_EQ(graph.defaultState, "Neutral");
        // Transitions refer to states and parameters by name, so both sets are filled before any
        // transition is checked. This catches a misspelt name that the compiler cannot see.
        std::set<std::string> params, states;
        for (const auto& p : graph.parameters) params.insert(p.name);
        for (const auto& s : graph.states) states.insert(s.name);
        for (const auto& t : graph.transitions) {
            EXPECT_TRUE(states.count(t.to)) << t.to;
            for (const auto& cond : t.conditions) EXPECT_TRUE(params.count(cond.parameter)) << cond.parameter;
        }
    }
}

struct TextureCase {
    const char* name;
    // A plain function pointer, so the test can paint the picture afresh and compare it with the
    // copy in the library.
    engine::TextureImage (*paint)();
    bool clearMiddle; // the ring: see-through at the centre
};

TEST(ToolArtTextures, PicturesAreSoftEdgedAndNotBlank) {
    const TextureCase cases[] = {{art::kCircleTexture, art::PaintCircleTexture, true},
                                 {art::kSparkleTexture, art::PaintSparkleTexture, false},
                                 {art::kDustTexture, art::PaintDustTexture, false},
                                 {art::kDropTexture, art::PaintDropTexture, false}};
    engine::TextureLibrary library;
    art::EnsureToolEffectTextures(library);
    for (const TextureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::TextureImage* image = library.find(c.name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->rgba, c.paint().rgba) << "deterministic";
        ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width * image->height * 4));
        std::set<std::uint32_t> colours;
        int opaque = 0, soft = 0;
        for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
            const std::uint8_t* p = &image->rgba[i];
            // Alpha is packed in as well, so a picture in one plain colour still reaches the count
            // through its fading edge.
            colours.insert(p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            // Alpha above 200 is solid and 11 to 199 is soft. Exactly 200 counts as neither, and
            // neither does anything up to 10, which is as good as invisible.
            if (p[3] > 200) ++opaque;
            if (p[3] > 10 && p[3] < 200) ++soft;
        }
        EXPECT_GE(colours.size(), 8u);
        EXPECT_GT(opaque, 10);
        EXPECT_GT(soft, 40) << "alpha falls off gradually";
        auto alpha = [&](int x, int y) {
            return static_cast<int>(const_cast<engine::TextureImage*>(image)->pixel(x, y)[3]);
        };
        const int w = image->width, h = image->height;
        // Clear corners keep the square that carries the picture from showing as a hard edge.
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(alpha(x, y), 0);
        if (c.clearMiddle) {
            EXPECT_EQ(alpha(w / 2, h / 2), 0);
            // Only the ring has an empty centre, so its solid band is looked for 24 pixels to the
            // side. The other pictures are tested close to their middle instead.
            EXPECT_GT(alpha(w / 2 + 24, h / 2), 200);
        } else {
            EXPECT_GT(alpha(w / 2, h / 2 + 6), 100);
        }
    }
}

TEST(ToolArtTextures, EnsureKeepsPicturesAlreadyThere) {
    engine::TextureLibrary library;
    engine::TextureImage mine;
    mine.width = mine.height = 1;
    mine.rgba = {1, 2, 3, 4};
    // Has to happen before the call below, because the test is about a name that is already taken.
    // The single odd pixel cannot be mistaken for the painted dust.
    library.put(art::kDustTexture, mine);
    art::EnsureToolEffectTextures(library);
    EXPECT_EQ(library.find(art::kDustTexture)->rgba, mine.rgba);
    EXPECT_TRUE(library.contains(art::kSparkleTexture));
}

struct ParticleCase {
    const char* name;
    engine::ParticleSettings settings;
};

// The cap has to cover the particles alive at once, which is rate times lifetime plus the burst:
// 40 a second living 0.5 seconds with a burst of 10 need room for 30.
TEST(ToolArtParticles, PresetsEmitVisibleParticlesWithinTheirCap) {
    const glm::vec4 paint(0.2f, 0.6f, 1.0f, 1.0f);
    const ParticleCase cases[] = {
        {"dirt", art::DirtBitsParticles()},        {"dust", art::GrindDustParticles()},
        {"paint", art::PaintDropParticles(paint)}, {"sparkle", art::SparkleParticles()},
        {"foam", art::FillFoamParticles()},        {"done", art::ToothDoneParticles()}};
    for (const ParticleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::ParticleSettings& s = c.settings;
        EXPECT_GT(s.startLifetime, 0.0f);
        EXPECT_GT(s.startSize, 0.0f);
        EXPECT_LT(s.startSize, 0.2f) << "tooth-sized, not screen-sized";
        EXPECT_GT(s.startColor.a, 0.5f);
        // The cap must not starve a steady stream or clip the burst.
        EXPECT_GE(static_cast<float>(s.maxParticles), s.emissionRate * s.startLifetime + s.burstCount);
        // Either source is enough, so a preset may stream, burst or do both, but one with neither
        // would never show anything.
        EXPECT_GT(s.emissionRate + static_cast<float>(s.burstCount), 0.0f);
    }
    EXPECT_EQ(art::PaintDropParticles(paint).startColor, paint);
    const engine::ParticleSettings done = art::ToothDoneParticles();
    // The effect for a finished tooth plays once: it does not loop, and with a rate of zero all
    // its particles come from the burst.
    EXPECT_FALSE(done.looping);
    EXPECT_GT(done.burstCount, 0);
    EXPECT_EQ(done.emissionRate, 0.0f);
}

} // namespace
