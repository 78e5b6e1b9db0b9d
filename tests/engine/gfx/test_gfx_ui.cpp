/*
 * Draws canvases with images, labels, masks and an input field, and checks the pixels they leave
 * on a black background. The fixture sets up one camera and one canvas; tests hang elements under
 * the canvas, call draw() and probe points taken from the elements' own screen rectangles. Text
 * tests count strongly coloured pixels instead of comparing exact glyph shapes, and are skipped
 * where the font is not found. Caret and atlas checks also use the UI renderer's running totals,
 * so they compare a count taken before a frame with one taken after it.
 */
#include "support/GfxTestSupport.h"

#include "engine/text/FontconfigSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace gfx_test;

namespace {

// Opaque black keeps all colour channels at zero, so a channel above 128 can be counted as ink.
constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Rgba kGreen{0, 255, 0, 255};

class GfxUi : public GfxFixture {
  protected:
    void SetUp() override {
        GfxFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before the scene is used. The test body does not run after a skip, so canvas may stay
        // null.
        if (IsSkipped()) return;
        // The camera is created before the canvas because tests pass scene->root(0) as the
        // canvas's world camera.
        addCamera("Main", {0, 0, -3}).backgroundColor = kClear;
        engine::GameObject& o = scene->createObject("Canvas");
        canvas = &o.addComponent<engine::Canvas>(glm::vec2(kWidth, kHeight), 0.5f);
        o.addComponent<engine::RectTransform>();
    }
    // Without a parent the image goes directly under the canvas. The scene object owns the
    // component, so the returned reference is good as long as that object lives.
    engine::Image& image(const std::string& name, glm::vec2 size, glm::vec4 color,
                         engine::GameObject* parent = nullptr) {
        engine::GameObject& o = scene->createObject(name, parent ? parent : &canvas->gameObject());
        auto& rect = o.addComponent<engine::RectTransform>();
        rect.setSizeDelta(size);
        auto& img = o.addComponent<engine::Image>();
        img.setColor(color);
        return img;
    }
    static engine::UIRect rectOf(const engine::Image& img) {
        return img.gameObject().getComponent<engine::RectTransform>()->screenRect();
    }
    // A point at fractions of a rectangle.
    static glm::vec2 inside(const engine::UIRect& r, float fx, float fy) {
        // Fractions count from the minimum corner with y upward: for min (10, 20) and size 80 x
        // 40, (0.25, 0.5) gives (30, 40).
        return r.min + r.size() * glm::vec2(fx, fy);
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(GfxUi, HorizontalFillCoversOnlyItsShareFromTheOrigin) {
    engine::Image& bar = image("Bar", {80, 40}, {0, 1, 0, 1});
    bar.setFillMethod(engine::ImageFillMethod::Horizontal);
    // Half of the 80-unit bar is filled from the left, the origin it has before one is set. The
    // probes at 0.45 and 0.55 lie 4 units on either side of the edge, so a small error in the
    // share shows.
    bar.setFillAmount(0.5f);
    draw();
    const engine::UIRect r = rectOf(bar);
    EXPECT_TRUE(near(at(inside(r, 0.25f, 0.5f)), kGreen, 2));
    EXPECT_TRUE(near(at(inside(r, 0.45f, 0.5f)), kGreen, 2));
    EXPECT_TRUE(near(at(inside(r, 0.55f, 0.5f)), rgba(kClear), 2));
    EXPECT_TRUE(near(at(inside(r, 0.75f, 0.5f)), rgba(kClear), 2));

    // Filling from the right swaps the two halves. The bar's rectangle does not depend on its
    // fill, so r is still good.
    bar.setFillOrigin(engine::ImageFillOrigin::Right);
    draw();
    EXPECT_TRUE(near(at(inside(r, 0.25f, 0.5f)), rgba(kClear), 2));
    EXPECT_TRUE(near(at(inside(r, 0.75f, 0.5f)), kGreen, 2));

    // Nothing may remain at zero, not even at the origin's end, so the probe is the one that was
    // green a moment ago.
    bar.setFillAmount(0.0f);
    draw();
    EXPECT_TRUE(near(at(inside(r, 0.75f, 0.5f)), rgba(kClear), 2));
}

TEST_F(GfxUi, RadialFillSweepsFromItsOriginInItsDirection) {
    engine::Image& dial = image("Dial", {80, 80}, {0, 1, 0, 1});
    dial.setFillMethod(engine::ImageFillMethod::Radial360);
    // A quarter is a 90 degree sweep starting straight down from the centre, so it fills one of
    // the two lower quadrants.
    dial.setFillAmount(0.25f);
    dial.setFillOrigin(engine::ImageFillOrigin::Bottom);
    struct Case {
        bool clockwise;
        glm::vec2 filled, empty;
    };
    // From the bottom, clockwise on screen goes to the left first.
    for (const Case& c : {Case{true, {0.3f, 0.2f}, {0.7f, 0.2f}}, Case{false, {0.7f, 0.2f}, {0.3f, 0.2f}}}) {
        dial.setFillClockwise(c.clockwise);
        draw();
        const engine::UIRect r = rectOf(dial);
        EXPECT_TRUE(near(at(inside(r, c.filled.x, c.filled.y)), kGreen, 2)) << c.clockwise;
        EXPECT_TRUE(near(at(inside(r, c.empty.x, c.empty.y)), rgba(kClear), 2)) << c.clockwise;
        // The upper left lies more than 90 degrees from the bottom in both directions, so neither
        // sweep may reach it.
        EXPECT_TRUE(near(at(inside(r, 0.3f, 0.8f)), rgba(kClear), 2)) << c.clockwise;
    }
}

TEST_F(GfxUi, RoundedPanelsCutTheirCornersAndLaterSiblingsDrawOnTop) {
    engine::Image& panel = image("Panel", {80, 80}, {0, 1, 0, 1});
    panel.setCornerRadius(20);
    engine::Image& badge = image("Badge", {20, 20}, {1, 0, 0, 1}, &panel.gameObject());
    draw();
    const engine::UIRect r = rectOf(panel);
    // The corner's arc is centred 20 in from both sides. A point 1.5 in from both is 18.5 * 1.41,
    // about 26, from that centre, so it is cut away.
    EXPECT_TRUE(near(at(r.min + glm::vec2(1.5f)), rgba(kClear), 2));
    // The same 1.5 from the left side, but at mid-height, meets a straight edge and stays filled.
    EXPECT_TRUE(near(at(glm::vec2(r.min.x + 1.5f, r.center().y)), kGreen, 2));
    EXPECT_TRUE(near(at(r.center()), {255, 0, 0, 255}, 2)) << "a child draws over its parent";

    badge.setColor({1, 0, 0, 0.5f});
    draw();
    // Half of 255 from the red badge and half from the green panel give about 128 each.
    EXPECT_TRUE(near(at(r.center()), {128, 128, 0, 255}, 3)) << "alpha blends with the panel below";
}

TEST_F(GfxUi, OverlayDrawsOverTheSceneAndACameraCanvasBehindNearerMeshes) {
    engine::Image& cover = image("Cover", {kWidth, kHeight}, {0, 0, 1, 1});
    addMesh("Box", engine::MeshBuilders::box(glm::vec3(1)), engine::Material("Red", {1, 0, 0, 1}), {0, 0, 0});
    draw();
    // An overlay canvas ignores depth: the blue cover hides the box although the box stands in
    // front of the camera.
    EXPECT_TRUE(near(at({kWidth / 2.0f, kHeight / 2.0f}), {0, 0, 255, 255}, 2));

    canvas->setRenderMode(engine::CanvasRenderMode::Camera);
    canvas->setWorldCamera(engine::Ref<engine::GameObject>(*scene->root(0)));
    // The camera is at z = -3 and the box's front at z = -0.5, so the box is 2.5 away and the
    // canvas plane 10.
    canvas->setPlaneDistance(10);
    draw();
    // The red is checked with a lower limit because the box is a shaded mesh, unlike the flat UI
    // colours.
    EXPECT_GT(at({kWidth / 2.0f, kHeight / 2.0f})[0], 100) << "the box is nearer than the canvas plane";
    // Away from the box the cover must still fill the picture, up to its corner.
    EXPECT_TRUE(near(at({3, 3}), {0, 0, 255, 255}, 2));
    (void)cover;
}

TEST_F(GfxUi, TextLabelsInkTheirGlyphsInsideTheirRectangleInTheirRunColours) {
    if (!engine::FontconfigSource().locate()) GTEST_SKIP() << "no DejaVu font on this machine";
    engine::GameObject& o = scene->createObject("Label", &canvas->gameObject());
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.setSizeDelta({90, 40});
    rect.setAnchoredPosition({0, 30});
    // The tag colours the first two letters; the other two fall back to the label's own green, set
    // below.
    auto& label = o.addComponent<engine::RichText>("<color=#ff0000>MM</color>MM");
    label.setFontSize(24);
    label.setColor({0, 1, 0, 1});
    draw();
    const engine::UIRect r = rect.screenRect();
    int red = 0, green = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Adding 0.5 reads at pixel centres.
            const Rgba c = at(glm::vec2(x + 0.5f, y + 0.5f));
            // The limit of 128 leaves out the faint edge pixels of smoothed glyphs.
            const bool inked = c[0] > 128 || c[1] > 128;
            if (!inked) continue;
            // Ink of either colour counts here, and a single pixel outside fails the test.
            if (!r.contains({x + 0.5f, y + 0.5f})) ++outside;
            // The red run comes first: left of the middle.
            if (c[0] > 128 && x < r.center().x) ++red;
            if (c[1] > 128 && x > r.center().x) ++green;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(GfxUi, AMaskClipsItsChildrenToItsRectangleAlsoThroughACamera) {
    // A 40 x 40 window over a 90-wide green strip: the strip shows inside the window only.
    engine::Image& view = image("Window", {40, 40}, {0, 0, 1, 1});
    view.gameObject().addComponent<engine::RectMask>();
    // The strip is 90 wide in a 40-wide window, so it would stick out 25 on each side, and the
    // probes 3 pixels beyond the window would be green without the clip.
    image("Strip", {90, 20}, {0, 1, 0, 1}, &view.gameObject());
    // The same canvas is switched over in the second pass, so both render modes are tested with
    // identical elements.
    for (bool throughCamera : {false, true}) {
        if (throughCamera) {
            canvas->setRenderMode(engine::CanvasRenderMode::Camera);
            canvas->setWorldCamera(engine::Ref<engine::GameObject>(*scene->root(0)));
            canvas->setPlaneDistance(10);
        }
        draw();
        const engine::UIRect r = rectOf(view);
        EXPECT_TRUE(near(at(r.center()), kGreen, 2)) << throughCamera;
        EXPECT_TRUE(near(at({r.min.x - 3.0f, r.center().y}), rgba(kClear), 2))
            << "clipped; " << throughCamera;
        EXPECT_TRUE(near(at({r.max.x + 3.0f, r.center().y}), rgba(kClear), 2))
            << "clipped; " << throughCamera;
        // The strip reaches only 10 above the centre, so near the window's top its own blue shows:
        // the mask's image is drawn as well.
        EXPECT_TRUE(near(at({r.center().x, r.max.y - 3.0f}), {0, 0, 255, 255}, 2)) << throughCamera;
    }
    // Drawing after the masked tree is not clipped.
    engine::Image& after = image("After", {90, 10}, {1, 0, 0, 1});
    // At y = -50 this bar lies wholly below the window, which ends at -20, so a clip left on from
    // the mask would remove it.
    after.gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({0, -50});
    draw();
    EXPECT_TRUE(near(at(inside(rectOf(after), 0.05f, 0.5f)), {255, 0, 0, 255}, 2));
}

TEST_F(GfxUi, TheFocusedFieldShowsABlinkingCaretAfterItsText) {
    if (!engine::FontconfigSource().locate()) GTEST_SKIP() << "no DejaVu font on this machine";
    engine::GameObject& o = scene->createObject("Field", &canvas->gameObject());
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.setSizeDelta({90, 40});
    engine::GameObject& textObject = scene->createObject("Text", &o);
    auto& textRect = textObject.addComponent<engine::RectTransform>();
    // Anchors at the two corners with a zero size delta stretch the text over the whole field.
    textRect.setAnchors({0, 0}, {1, 1});
    textRect.setSizeDelta({0, 0});
    auto& label = textObject.addComponent<engine::RichText>();
    label.setFontSize(24);
    label.setColor({0, 1, 0, 1});
    label.setAlignment(engine::TextAlignment::MiddleLeft);
    auto& field = o.addComponent<engine::InputField>();
    field.setTextComponent(&label);
    runtime->frame(1.0 / 60);

    // Returns the rightmost column with strong green in it, or -1 for none; it is a position, not
    // a count. Text and caret both count.
    auto inkedColumns = [&] {
        int right = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (at(glm::vec2(x + 0.5f, y + 0.5f))[1] > 128) right = std::max(right, x);
        return right;
    };
    draw();
    EXPECT_EQ(inkedColumns(), -1) << "no caret without the focus";
    // The total grows over the renderer's life, so only its difference across one draw tells
    // whether a caret was drawn.
    const long long before = renderer->ui().caretsDrawn();
    field.ActivateInputField();
    draw();
    EXPECT_EQ(renderer->ui().caretsDrawn(), before + 1);
    const int emptyCaret = inkedColumns();
    EXPECT_GE(emptyCaret, 0) << "an empty focused field shows its caret";
    EXPECT_LT(emptyCaret, static_cast<int>(rect.screenRect().min.x) + 8)
        << "at the start of a left-aligned line";

    field.setText("MM");
    draw();
    EXPECT_GT(inkedColumns(), emptyCaret + 20) << "after the typed text";

    // Half a blink later it is hidden.
    for (int i = 0; i < 40; ++i) runtime->frame(1.0 / 60);
    const long long shown = renderer->ui().caretsDrawn();
    draw();
    // The letters still ink the picture in this phase, so the hidden caret is checked through the
    // counter, not through pixels.
    EXPECT_EQ(renderer->ui().caretsDrawn(), shown);
    field.DeactivateInputField();
}

// Labels whose glyphs are new this frame (three of them, then one growing through a scale tween's sizes)
// send the atlas once per frame, before the first draw, and every one of them inks its rectangle.
TEST_F(GfxUi, NewGlyphsOfAFrameReachTheAtlasInOneUploadAndEveryLabelInks) {
    if (!engine::FontconfigSource().locate()) GTEST_SKIP() << "no DejaVu font on this machine";
    struct Label {
        const char* text;
        int size;
        glm::vec2 position;
    };
    // Filled in the order the labels are added: A, MW, QZ, HK. The index 3 used below therefore
    // means HK.
    std::vector<engine::RectTransform*> rects;
    auto add = [&](const Label& l) {
        // The object is named after its text, so a failed ink check says which label is missing.
        engine::GameObject& o = scene->createObject(l.text, &canvas->gameObject());
        auto& rect = o.addComponent<engine::RectTransform>();
        rect.setSizeDelta({60, 36});
        rect.setAnchoredPosition(l.position);
        auto& label = o.addComponent<engine::Text>(l.text);
        label.setFontSize(l.size);
        label.setColor({0, 1, 0, 1});
        rects.push_back(&rect);
    };
    // The first label drawn looks the faces up.
    add({"A", 16, {-30, 0}});
    // This frame takes the font lookup and the first glyph's upload, so the count taken below
    // starts after them.
    draw();
    for (const Label& l : {Label{"MW", 14, {-30, 60}}, Label{"QZ", 22, {30, 20}}, Label{"HK", 30, {0, -40}}})
        add(l);
    // Counts strong green pixels at pixel centres, starting half a pixel in from the label's
    // minimum corner.
    auto inked = [&](const engine::RectTransform& rect) {
        const engine::UIRect r = rect.screenRect();
        int n = 0;
        for (float y = r.min.y + 0.5f; y < r.max.y; ++y)
            for (float x = r.min.x + 0.5f; x < r.max.x; ++x) n += at({x, y})[1] > 128 ? 1 : 0;
        return n;
    };
    const long long before = renderer->ui().atlasUploads();
    draw();
    // Three labels bring six new glyphs at three sizes, yet the total may rise by one only.
    EXPECT_EQ(renderer->ui().atlasUploads(), before + 1);
    // A is checked along with the new labels: its older glyph must survive the upload.
    for (const engine::RectTransform* rect : rects) EXPECT_GT(inked(*rect), 10) << rect->gameObject().name();

    draw();
    EXPECT_EQ(renderer->ui().atlasUploads(), before + 1) << "no new glyph, no upload";

    engine::Transform& grown = rects[3]->transform();
    // HK at size 30 becomes 34.5, 39 and 43.5 on screen. Each step needs glyphs at a size not yet
    // in the atlas, hence one upload per frame; a repeated scale would break that count.
    for (float scale : {1.15f, 1.3f, 1.45f}) {
        grown.setLocalScale(glm::vec3(scale));
        const long long uploads = renderer->ui().atlasUploads();
        draw();
        EXPECT_EQ(renderer->ui().atlasUploads(), uploads + 1) << scale;
        EXPECT_GT(inked(*rects[3]), 10) << scale;
    }
}

} // namespace
