// A render texture is not drawn again while nothing its camera shows has changed; any change that would
// change its picture draws it again, so what the player sees is never stale.
#include "support/GfxTestSupport.h"

#include "engine/render/TextureLibrary.h"

#include <functional>

using namespace gfx_test;

namespace {

// A paint camera far to the side sees a box on blue; a quad in front of the main camera shows its picture.
struct Rig {
    engine::Camera* paintCamera = nullptr;
    engine::GameObject* box = nullptr;
};

struct Change {
    const char* label;
    std::function<void(Rig&)> setUp; // before the first frame, when the case needs more than the rig
    std::function<void(Rig&)> apply;
    glm::vec4 shown; // the picture's middle, as the main camera shows it
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.label; }

const glm::vec4 kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

void putPicture(const char* name, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    engine::TextureImage image;
    image.width = image.height = 1;
    image.rgba = {r, g, b, 255};
    engine::TextureLibrary::global().put(name, image);
}

const Change kChanges[] = {
    {"the box slides aside, still in the picture",
     {},
     [](Rig& r) {
         r.box->transform().setPosition({10.8f, 0, 0});
     },
     kBlue},
    {"the box moves out of the picture",
     {},
     [](Rig& r) {
         r.box->transform().setPosition({14, 0, 0});
     },
     kBlue},
    {"the box turns green",
     {},
     [](Rig& r) { r.box->getComponent<engine::MeshRenderer>()->material().color = kGreen; },
     kGreen},
    {"the box's mesh loses its triangles",
     {},
     [](Rig& r) {
         engine::Mesh& mesh = r.box->getComponent<engine::MeshFilter>()->mesh();
         for (std::size_t k = mesh.triangleCount(); k-- > 0;) mesh.eraseTriangle(k);
     },
     kBlue},
    {"the box's picture is painted again",
     [](Rig& r) {
         engine::Material& material = r.box->getComponent<engine::MeshRenderer>()->material();
         material.color = glm::vec4(1);
         material.texture = "reuse_test_paint";
         putPicture("reuse_test_paint", 255, 0, 0);
     },
     [](Rig&) { putPicture("reuse_test_paint", 0, 255, 0); }, kGreen},
    {"the box is switched off", {}, [](Rig& r) { r.box->setActive(false); }, kBlue},
    {"the camera clears to green and looks away",
     {},
     [](Rig& r) {
         r.paintCamera->backgroundColor = kGreen;
         r.paintCamera->transform().setPosition({30, 0, -5});
     },
     kGreen},
    {"the picture is made larger",
     {},
     [](Rig& r) {
         r.paintCamera->targetTextureSize = {48, 48};
     },
     kRed},
};

class RenderTextureReuse : public GfxCameraFixture, public ::testing::WithParamInterface<Change> {
  protected:
    Rig makeRig() {
        Rig rig;
        rig.paintCamera = &addCamera("PaintCamera", {10, 0, -5});
        rig.paintCamera->projection = engine::CameraProjection::Orthographic;
        rig.paintCamera->orthographicSize = 1.0f;
        rig.paintCamera->targetTexture = "RT_Reuse";
        rig.paintCamera->targetTextureSize = {32, 32};
        rig.paintCamera->backgroundColor = kBlue;
        rig.paintCamera->depth = -1;
        rig.box = &addMesh("Box", engine::MeshBuilders::box(glm::vec3(1)), engine::Material("Red", kRed),
                           {10, 0, 0});
        engine::Material screen("Screen");
        screen.renderTexture = "RT_Reuse";
        addMesh("Display", engine::MeshBuilders::quad(2, 2), screen, {0, 0, 0});
        return rig;
    }
    // What the main camera shows of the picture's middle, checked against a colour by its strongest channel.
    bool shows(const glm::vec4& colour) {
        const Rgba middle = at(*camera, {0, 0, 0});
        const int strongest = colour.r > 0.5f ? 0 : colour.g > 0.5f ? 1 : 2;
        for (int c = 0; c < 3; ++c)
            if ((c == strongest) != (middle[c] > 90)) return false;
        return true;
    }
};

TEST_P(RenderTextureReuse, AChangeDrawsThePictureAgainAndAStillFrameDoesNot) {
    const Change& change = GetParam();
    Rig rig = makeRig();
    if (change.setUp) change.setUp(rig);
    draw();
    ASSERT_TRUE(shows(kRed));
    EXPECT_EQ(renderer->stats().reusedTargets, 0) << "a new picture is drawn";
    draw();
    EXPECT_EQ(renderer->stats().reusedTargets, 1) << "nothing changed";
    ASSERT_TRUE(shows(kRed));

    change.apply(rig);
    draw();
    EXPECT_EQ(renderer->stats().reusedTargets, 0) << change.label;
    EXPECT_TRUE(shows(change.shown)) << change.label;
    draw();
    EXPECT_EQ(renderer->stats().reusedTargets, 1) << change.label << ", then nothing more";
    EXPECT_TRUE(shows(change.shown)) << change.label;
}

INSTANTIATE_TEST_SUITE_P(Changes, RenderTextureReuse, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& param) {
                             std::string name;
                             for (const char* c = param.param.label; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

using RenderTextureSharing = RenderTextureReuse;

TEST_F(RenderTextureSharing, TwoCamerasIntoOnePictureAndTheOldWayDrawEveryFrame) {
    Rig rig = makeRig();
    // A second camera adds a green box over the first one's picture.
    engine::Camera& second = addCamera("SecondCamera", {20, 0, -5});
    second.projection = engine::CameraProjection::Orthographic;
    second.orthographicSize = 1.0f;
    second.targetTexture = "RT_Reuse";
    second.targetTextureSize = {32, 32};
    second.clearFlags = engine::CameraClearFlags::Nothing;
    second.depth = -0.5f;
    addMesh("GreenCorner", engine::MeshBuilders::box(glm::vec3(0.5f)), engine::Material("Green", kGreen),
            {19.5f, 0.5f, 0});
    for (int frame = 0; frame < 3; ++frame) {
        draw();
        EXPECT_EQ(renderer->stats().reusedTargets, 0);
        EXPECT_TRUE(shows(kRed));
        // The second camera's box shows in one corner of the picture.
        int green = 0;
        for (float x = -0.9f; x < 0.9f; x += 0.1f)
            for (float y = -0.9f; y < 0.9f; y += 0.1f) {
                const Rgba c = at(*camera, {x, y, 0});
                green += c[1] > 90 && c[0] < 60;
            }
        EXPECT_GT(green, 4) << "frame " << frame;
    }
    second.gameObject().setActive(false);
    renderer->setOldWay(true);
    draw();
    draw();
    EXPECT_EQ(renderer->stats().reusedTargets, 0);
    (void)rig;
}

} // namespace
