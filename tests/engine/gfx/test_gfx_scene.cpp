/*
 * Builds small scenes of meshes, lights, cameras and sprite masks, draws them with the real
 * renderer and checks a few pixels of the picture. A test adds its objects, calls draw() and then
 * reads the result with at(), either at a pixel or where a world point lands on the screen. A
 * reading belongs to the last frame drawn, so values to be compared are stored before the next
 * draw(). The texture library is global: pictures put there are reached by name from a material,
 * and a second put under the same name replaces the first.
 */
#include "support/GfxTestSupport.h"

#include "engine/render/Light.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/TextureLibrary.h"

using namespace gfx_test;

namespace {

// Only the sphere test calls addLightFrom; the other tests compare colours against each other or
// use wide limits, so they do not depend on a sun.
class GfxScene : public GfxCameraFixture {
  protected:
    // A light whose rays travel from `from` toward the origin.
    void addLightFrom(const glm::vec3& from) {
        engine::GameObject& o = scene->createObject("Sun");
        o.transform().setPosition(from);
        // lookAt aims from where the object stands, so the position has to be set first.
        o.transform().lookAt(glm::vec3(0.0f));
        o.addComponent<engine::Light>();
    }
};

TEST_F(GfxScene, LitSphereIsBrighterTowardTheLightWithAWhiteHighlightAndClearCorners) {
    // The light comes from the upper right on the camera's side (-z), so both a lit and a shaded
    // part of the ball face the camera.
    const glm::vec3 toLight = glm::normalize(glm::vec3(1, 1, -1));
    addLightFrom(toLight * 5.0f);
    addMesh("Ball", engine::MeshBuilders::uvSphere(0.5f, 48, 24),
            engine::Material("Grey", {0.5f, 0.5f, 0.5f, 1}), {0, 0, 0});
    draw();

    EXPECT_TRUE(near(at({0, 0}), rgba(kClear), 2));
    EXPECT_TRUE(near(at({kWidth - 1, kHeight - 1}), rgba(kClear), 2));
    const Rgba centre = at(*camera, {0, 0, -0.5f});
    EXPECT_FALSE(near(centre, rgba(kClear), 20));
    // The limit is about 137: grey 0.5 at a 0.28 share over three channels gives 107, and 30 is
    // added as margin.
    EXPECT_GT(brightness(centre), 3 * 0.5 * 0.28 * 255 + 30) << "more than ambient light";

    // Both probes use radius 0.45 instead of 0.5, which keeps them clear of the ball's outline on
    // screen.
    const Rgba lit = at(*camera, toLight * 0.45f);
    // This direction has a cosine of about -0.48 with toLight, so it faces away from the light and
    // only the ambient share is left, which the exact colour check below relies on.
    const Rgba shaded = at(*camera, glm::normalize(glm::vec3(-1, -1, -0.7f)) * 0.45f);
    EXPECT_GT(brightness(lit), brightness(shaded) + 120);
    EXPECT_TRUE(near(shaded, rgba(glm::vec4(glm::vec3(0.5f) * engine::SceneRenderer::kAmbient, 1)), 8));

    // Where the normal is halfway between the light and the eye, a grey surface shows a near-white glint.
    const glm::vec3 toEye = glm::normalize(camera->transform().position());
    // The ball has radius 0.5 and is centred on the origin, so a unit normal times 0.5 is the
    // surface point with that normal. For the same reason the camera's position, normalized, is
    // the direction to the eye.
    const glm::vec3 glint = glm::normalize(toLight + toEye) * 0.5f;
    const Rgba highlight = at(*camera, glint);
    EXPECT_GT(highlight[0], 230);
    EXPECT_GT(highlight[2], 230);
}

TEST_F(GfxScene, TransparentMeshesBlendOverWhatIsBehindThemBackToFront) {
    addMesh("Ball", engine::MeshBuilders::uvSphere(0.5f), engine::Material("Grey", {0.5f, 0.5f, 0.5f, 1}),
            {0, 0, 0});
    draw();
    const glm::vec3 probe{0, 0, -1.5f};
    // The ball alone, read at the pixel that all later readings use, is the base for judging what
    // each quad adds.
    const Rgba behind = at(*camera, probe);

    // Added nearest first: drawing in hierarchy order would put the far quad over the near one.
    engine::GameObject& nearQuad = addMesh("Near", engine::MeshBuilders::quad(4, 4),
                                           engine::Material("Red", {1, 0, 0, 0.5f}), {0, 0, -1.5f});
    addMesh("Far", engine::MeshBuilders::quad(4, 4), engine::Material("Blue", {0, 0, 1, 0.5f}),
            {0, 0, -1.0f});
    // With the near quad off, the frame holds only blue over the ball, which gives the lower
    // layer's exact colour for the sums below.
    nearQuad.setActive(false);
    draw();
    const Rgba blueOnly = at(*camera, probe);
    nearQuad.setActive(true);
    draw();
    const Rgba both = at(*camera, probe);
    EXPECT_GT(blueOnly[2], behind[2]);
    EXPECT_LT(blueOnly[0], behind[0]);
    // Red at half alpha over (blue at half over the ball): red keeps the larger share.
    EXPECT_GT(both[0], both[2]);
    // Half-transparent red keeps half of what lies under it and adds no blue or green of its own,
    // so both channels must drop to half. In the wrong order blue would be laid on last and keep
    // the larger share.
    EXPECT_NEAR(both[2], blueOnly[2] / 2.0, 4);
    EXPECT_NEAR(both[1], blueOnly[1] / 2.0, 4);
    EXPECT_GT(both[0], blueOnly[0] / 2 + 60);
}

TEST_F(GfxScene, EveryMaterialSlotDrawsTheWholeMeshAndBlendedSlotsGoOverOpaqueOnes) {
    engine::GameObject& o = addMesh("Box", engine::MeshBuilders::box(glm::vec3(2)),
                                    engine::Material("Green", {0, 1, 0, 1}), {0, 0, 0});
    draw();
    const Rgba green = at(*camera, {0, 0, -1});
    // Both slots draw the same triangles at the same depth, so the wash shows only if the depth
    // left by the green slot does not reject it. At alpha 0.5 it then leaves half of the green.
    o.getComponent<engine::MeshRenderer>()->setMaterials(
        {engine::Material("Green", {0, 1, 0, 1}), engine::Material("Wash", {1, 0, 0, 0.5f})});
    draw();
    const Rgba washed = at(*camera, {0, 0, -1});
    EXPECT_GT(washed[0], 60);
    EXPECT_NEAR(washed[1], green[1] / 2.0, 4);
}

TEST_F(GfxScene, CullingMaskAndDisabledRenderersHideObjects) {
    engine::GameObject& o = addMesh("Box", engine::MeshBuilders::box(glm::vec3(1)),
                                    engine::Material("Red", {1, 0, 0, 1}), {0, 0, 0});
    o.setLayer(5);
    draw();
    EXPECT_FALSE(near(at(*camera, {0, 0, -0.5f}), rgba(kClear), 10));
    // Each layer has one bit in the mask; this clears bit 5 and leaves the other layers visible.
    camera->cullingMask = ~(1u << 5);
    draw();
    EXPECT_TRUE(near(at(*camera, {0, 0, -0.5f}), rgba(kClear), 2));
    // The full mask comes back first, so that the disabled renderer is the only thing left that
    // can hide the box.
    camera->cullingMask = engine::Camera::kEverything;
    o.getComponent<engine::MeshRenderer>()->setEnabled(false);
    draw();
    EXPECT_TRUE(near(at(*camera, {0, 0, -0.5f}), rgba(kClear), 2));
}

TEST_F(GfxScene, ARenderTextureShowsWhatItsOrthographicCameraSeesOnAMaterial) {
    // This camera and its box stand at x = 10, away from the display quad at the origin, so the
    // red seen there comes through the texture.
    engine::Camera& paintCamera = addCamera("PaintCamera", {10, 0, -5});
    paintCamera.projection = engine::CameraProjection::Orthographic;
    // The size is half the view's height: the view is 2 units high and, on a square target, 2
    // wide, so the 1-unit box spans a quarter to three quarters of it.
    paintCamera.orthographicSize = 1.0f;
    paintCamera.targetTexture = "RT_Test";
    paintCamera.targetTextureSize = {64, 64};
    paintCamera.backgroundColor = {0, 0, 1, 1};
    // A lower depth draws earlier, so the picture is ready when the main camera draws the quad in
    // the same frame.
    paintCamera.depth = -1;
    // The red box fills the middle half of the paint camera's view; blue around it.
    addMesh("RedBox", engine::MeshBuilders::box(glm::vec3(1)), engine::Material("Red", {1, 0, 0, 1}),
            {10, 0, 0});

    engine::Material screen("Screen");
    screen.renderTexture = "RT_Test";
    addMesh("Display", engine::MeshBuilders::quad(2, 2), screen, {0, 0, 0});
    draw();

    const Rgba middle = at(*camera, {0, 0, 0});
    EXPECT_GT(middle[0], 100);
    EXPECT_LT(middle[1], 40);
    EXPECT_LT(middle[2], 40);
    // Near the quad's corner the picture's blue background shows, so the texture is mapped, not a tint.
    const Rgba corner = at(*camera, {-0.85f, 0.85f, 0});
    EXPECT_GT(corner[2], 100);
    EXPECT_LT(corner[0], 40);

    const auto* target = renderer->textures().findRenderTarget("RT_Test");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->size(), glm::ivec2(64, 64));
}

TEST_F(GfxScene, LibraryTexturesKeepTheirTopRowUpAndReuploadOnANewRevision) {
    engine::TextureImage image;
    image.width = 2;
    image.height = 2;
    image.linearFilter = false;
    image.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}; // red row on top
    ASSERT_TRUE(engine::TextureLibrary::global().put("gfx_test_halves", image));
    engine::Material textured("Textured");
    textured.texture = "gfx_test_halves";
    addMesh("Card", engine::MeshBuilders::quad(2, 2), textured, {0, 0, 0});
    draw();
    // The quad is 2 units high, so y = 0.5 and y = -0.5 are the centres of the two texel rows.
    const Rgba top = at(*camera, {0, 0.5f, 0});
    const Rgba bottom = at(*camera, {0, -0.5f, 0});
    EXPECT_GT(top[0], 100);
    EXPECT_LT(top[1], 30);
    EXPECT_GT(bottom[1], 100);
    EXPECT_LT(bottom[0], 30);

    // 16 bytes are four RGBA pixels; zeroing byte 1 of each takes the green out of white. The name
    // stays the same, so only a fresh upload can change what the card shows.
    image.rgba = std::vector<std::uint8_t>(16, 255);
    for (int i = 0; i < 4; ++i) image.rgba[i * 4 + 1] = 0; // magenta everywhere
    ASSERT_TRUE(engine::TextureLibrary::global().put("gfx_test_halves", image));
    draw();
    const Rgba after = at(*camera, {0, -0.5f, 0});
    EXPECT_GT(after[0], 100);
    EXPECT_GT(after[2], 100);
    EXPECT_LT(after[1], 30);
}

// The game's one renderer lets a picture's pixels go once its context has it; the picture still draws, and
// a new one of that name goes up as usual.
TEST_F(GfxScene, PicturesReleasedOnUploadStillDrawAndANewRevisionGoesUp) {
    engine::TextureLibrary& library = engine::TextureLibrary::global();
    engine::TextureImage image{2, 2, std::vector<std::uint8_t>(16, 0)};
    image.linearFilter = false;
    for (int i = 0; i < 4; ++i) image.rgba[i * 4] = image.rgba[i * 4 + 3] = 255; // red
    ASSERT_TRUE(library.put("gfx_test_released", image));
    engine::Material textured("Textured");
    textured.texture = "gfx_test_released";
    addMesh("Card", engine::MeshBuilders::quad(2, 2), textured, {0, 0, 0});

    engine::TextureLibrary::releasePixelsOnUpload(true);
    draw();
    ASSERT_TRUE(library.contains("gfx_test_released"));
    // The entry stays in the library with its size; only the pixel bytes are gone.
    EXPECT_TRUE(library.find("gfx_test_released")->rgba.empty());
    EXPECT_EQ(library.find("gfx_test_released")->width, 2);
    // The library has no pixels left to send for this frame, so the red read below comes from the
    // copy uploaded before.
    draw();
    const Rgba red = at(*camera, {0, 0, 0});
    for (int i = 0; i < 4; ++i) { // blue
        image.rgba[i * 4] = 0;
        image.rgba[i * 4 + 2] = 255;
    }
    ASSERT_TRUE(library.put("gfx_test_released", image));
    draw();
    const Rgba blue = at(*camera, {0, 0, 0});
    engine::TextureLibrary::releasePixelsOnUpload(false);

    EXPECT_GT(red[0], 100);
    EXPECT_LT(red[2], 30);
    EXPECT_GT(blue[2], 100);
    EXPECT_LT(blue[0], 30);
    // The blue picture lost its pixels in the last draw too, so its entry counts as pixelless and
    // is removed.
    library.forgetPixelless();
    EXPECT_FALSE(library.contains("gfx_test_released"));
}

TEST_F(GfxScene, EnabledSpriteMasksDrawAQuadOnTheirObjectAndDisabledOnesNothing) {
    engine::GameObject& cell = scene->createObject("Cell");
    cell.transform().setLocalScale(glm::vec3(0.5f));
    auto& mask = cell.addComponent<engine::SpriteMask>("gfx_test_no_such_sprite");
    mask.setEnabled(false);
    draw();
    EXPECT_TRUE(near(at(*camera, {0, 0, 0}), rgba(kClear), 2));
    mask.setEnabled(true);
    draw();
    EXPECT_TRUE(near(at(*camera, {0, 0, 0}), {255, 255, 255, 255}, 2)) << "unknown sprite: white, unlit";
    // At scale 0.5 a unit quad ends at x = 0.25, so 0.4 is clear; at full scale it would reach 0.5
    // and cover the probe.
    EXPECT_TRUE(near(at(*camera, {0.4f, 0, 0}), rgba(kClear), 2)) << "the quad keeps the object's scale";
    EXPECT_EQ(renderer->stats().maskDraws, 1);
}

TEST_F(GfxScene, CamerasDrawInDepthOrderWithTheirViewportAndClearFlags) {
    addMesh("Box", engine::MeshBuilders::box(glm::vec3(1)), engine::Material("Red", {1, 0, 0, 1}), {0, 0, 0});
    engine::Camera& inset = addCamera("Inset", {0, 0, -3});
    // The inset covers the quarter with the high x and y, so the pixel near (kWidth, kHeight) is
    // inside it and (2, 2) is not.
    inset.rect = {0.5f, 0.5f, 0.5f, 0.5f};
    inset.backgroundColor = {0, 1, 0, 1};
    // With no layer to draw, the inset changes the picture through its clear alone.
    inset.cullingMask = 0;
    inset.depth = 1;
    draw();
    EXPECT_TRUE(near(at({kWidth - 2, kHeight - 2}), {0, 255, 0, 255}, 2));
    EXPECT_TRUE(near(at({2, 2}), rgba(kClear), 2));
    inset.depth = -1; // drawn first, then the main camera clears over it
    draw();
    EXPECT_TRUE(near(at({kWidth - 2, kHeight - 2}), rgba(kClear), 2));
    inset.depth = 1;
    // Drawn last again, but leaving colour alone, the inset must let the main camera's background
    // stand where it painted green before.
    inset.clearFlags = engine::CameraClearFlags::DepthOnly;
    draw();
    EXPECT_TRUE(near(at({kWidth - 2, kHeight - 2}), rgba(kClear), 2));
}

} // namespace
