// The level flow as drawn, offscreen: the clinic with the patient walked in after set-up, and the close-up
// with the first task's indicators blinking on the teeth.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/ReadPixels.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/CharacterManager.h"
#include "flow/PlayCamera.h"
#include "flow/TeethRef.h"
#include "scenes/art/ToolArt.h"
#include "support/LevelFlowTestSupport.h"
#include "support/OffscreenTestSupport.h"
#include "tools/ExpressionsScript.h"
#include "tools/ToolRotate.h"

using namespace level_flow_test;

namespace {

class LevelFlowScreenshots : public offscreen_test::OffscreenOn<LevelFlowFixture> {
  protected:
    void SetUp() override {
        openWindow(width_, height_);
        if (IsSkipped()) return;
        LevelFlowFixture::SetUp();
    }
    // The picture's size: small for the checks, larger where the pictures are kept.
    int width_ = 270;
    int height_ = 480;

    std::vector<std::uint8_t> draw(const std::string& png) {
        if (!renderer) renderer = std::make_unique<engine::SceneRenderer>();
        renderer->drawFrame(runtime->scenes(), window->drawableSize());
        auto rgba = engine::readPixels(width_, height_);
        engine::writePng(png, width_, height_, rgba);
        return rgba;
    }
    std::array<int, 3> pixel(const std::vector<std::uint8_t>& rgba, glm::vec3 screen) {
        const int x = std::clamp(static_cast<int>(screen.x), 0, width_ - 1);
        const int y = height_ - 1 - std::clamp(static_cast<int>(screen.y), 0, height_ - 1);
        const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

} // namespace

TEST_F(LevelFlowScreenshots, TheChosenPatientWalksInAndSitsInTheClinic) {
    // The saved choice counts from one, so 4 means characters[3].
    store->SetInt("SelectedPlayer", 4);
    GameManager& gm = load();
    run(3.0);
    const auto pixels = draw("/tmp/level_flow_clinic.png");
    engine::GameObject& patient = *gm.characterManager->characters[3];
    EXPECT_TRUE(patient.activeInHierarchy());
    EXPECT_NEAR(patient.transform().position().x, 0.0f, 0.05f) << "on the chair";
    EXPECT_NEAR(patient.transform().position().z, 0.0f, 0.05f);
    std::set<int> colours;
    // Keeps five bits per channel, so tiny shading differences fall together and a blank or flat
    // frame stays far below 300 colours.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        colours.insert((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
    EXPECT_GT(colours.size(), 300u);
}

TEST_F(LevelFlowScreenshots, TheCloseUpShowsTheFirstTasksCavitiesBlinking) {
    firstLevelIs({taskOf(GPType::Fill, {1, 8}), taskOf(GPType::Dirt, {2})});
    GameManager& gm = loadAndStart();
    // The loading sequence swaps the clinic camera for the close-up one after its first step.
    gm.ClinicCam->setActive(false);
    gm.clinicFadeCam->setActive(false);
    gm.GamePlayCam->setActive(true);
    // The camera held still, so the two phases compare pixel for pixel.
    gm.GamePlayCam->getComponent<PlayCamera>()->setEnabled(false);
    const engine::Camera& camera = *gm.GamePlayCam->getComponent<engine::Camera>();
    const glm::vec3 cavity = camera.WorldToScreenPoint(
        gm.teethPositions[1]->getComponent<TeethRef>()->hole->transform().position());
    ASSERT_GT(cavity.z, 0.0f);

    // Brightest and darkest phases of the blink, half a second apart.
    run(0.65);
    const auto bright = draw("/tmp/level_flow_closeup_bright.png");
    run(0.5);
    const auto dark = draw("/tmp/level_flow_closeup_dark.png");
    // The cavity tooth round the dark disc is what the indicator tints: red and green move, blue stays.
    int mostRedGreen = 0, mostBlue = 0;
    for (int dy = -14; dy <= 14; ++dy)
        for (int dx = -14; dx <= 14; ++dx) {
            const glm::vec3 at = cavity + glm::vec3(dx, dy, 0);
            const auto a = pixel(bright, at), b = pixel(dark, at);
            mostRedGreen = std::max(mostRedGreen, std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]));
            mostBlue = std::max(mostBlue, std::abs(a[2] - b[2]));
        }
    EXPECT_GT(mostRedGreen, 40) << "the cavity's tint pulses";
    EXPECT_LT(mostBlue, mostRedGreen / 2);
}

namespace {

// The turn about the vertical axis that brings `from` onto `to`, both seen from the holder's pivot, degrees.
float headingTo(glm::vec3 from, glm::vec3 to) {
    return glm::degrees(std::atan2(from.z * to.x - from.x * to.z, from.x * to.x + from.z * to.z));
}

struct ToolOnTooth {
    GPType kind;
    int tooth;
};

class PlayViewScreenshots : public LevelFlowScreenshots {
  protected:
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        LevelFlowScreenshots::SetUp();
    }
    // The close-up on screen, as the loading sequence leaves it.
    GameManager& startOn(const ToolOnTooth& c, std::vector<int> teeth = {}) {
        // A second tooth on the far side keeps the level going once the first is done (the braces and the
        // pliers finish theirs at the touch), so the tool stays in the picture.
        if (teeth.empty()) teeth = {c.tooth, c.tooth == 0 ? 11 : 0};
        firstLevelIs({taskOf(c.kind, teeth)});
        // A case before may have finished its level, which moves the saved level on.
        store->SetInt(SaveKeys::level, 0);
        GameManager& gm = loadAndStart();
        gm.ClinicCam->setActive(false);
        gm.clinicFadeCam->setActive(false);
        gm.GamePlayCam->setActive(true);
        return gm;
    }
    // Where the tool has to work on the tooth: the crown's middle, or the misshapen lump to grind.
    static glm::vec3 workSpot(const GameManager& gm, const ToolOnTooth& c) {
        const engine::GameObject& position = *gm.teethPositions[static_cast<std::size_t>(c.tooth)];
        if (c.kind == GPType::Shape) return position.findChild("shaped/b")->transform().position();
        return position.transform().transformPoint(glm::vec3(0.0f, 0.25f, 0.1f));
    }
    // Turns the holder and sets the tool's height as a swipe and a drag would, a few times over while the
    // tilt settles, until the tip's ray (or the tip, for the tools that work by touch) meets the spot.
    void aim(GameManager& gm, const ToolOnTooth& c) {
        engine::GameObject& tool = *gm.tools[static_cast<std::size_t>(c.kind)];
        engine::GameObject& tip = *tool.findChild(art::kToolTipPath);
        const bool byRay = c.kind != GPType::Braces && c.kind != GPType::Change;
        const glm::vec3 spot = workSpot(gm, c);
        const glm::vec3 pivot = gm.toolParent->transform().position();
        auto reach = [&] {
            const glm::vec3 o = tip.transform().position();
            if (!byRay) return o;
            const glm::vec3 d =
                c.kind == GPType::Color ? -tip.transform().right() : -tip.transform().forward();
            return o + d * glm::dot(spot - o, d);
        };
        for (int step = 0; step < 6 && tool.activeSelf(); ++step) {
            glm::vec3 heading = gm.toolParent->transform().localEulerAngles();
            heading.y += headingTo(reach() - pivot, spot - pivot);
            gm.toolParent->transform().setLocalEulerAngles(heading);
            run(0.05);
            glm::vec3 at = tool.transform().position();
            at.y = std::clamp(at.y + spot.y - reach().y, ToolRotate::minUp, ToolRotate::maxUp);
            tool.transform().setPosition(at);
            run(0.3);
        }
    }
    // The visible end of the tool: its model's tip point, moved with the sliding body of the ray tools.
    static glm::vec3 visibleTip(const GameManager& gm, GPType kind) {
        const engine::GameObject& tool = *gm.tools[static_cast<std::size_t>(kind)];
        const engine::GameObject* body = tool.findChild(art::kToolBodyPath);
        if (!body) body = tool.findChild(art::kToolModelPath);
        return body->transform().transformPoint(
            art::BuildToolModel(static_cast<art::ToolKind>(kind)).tipOffset);
    }
};

TEST_F(PlayViewScreenshots, TheToolMeetsEachOutermostToothInPlainSightAndTheEyesShow) {
    const ToolOnTooth cases[] = {
        {GPType::Dirt, 0},
        {GPType::Dirt, 11},
        {GPType::Shape, 5},
        {GPType::Shape, 6},
        {GPType::Fill, 6},
        {GPType::Fill, 5},
        {GPType::Color, 0},
        {GPType::Color, 11},
        {GPType::Bling, 6},
        {GPType::Bling, 5},
        {GPType::Braces, 0},
        {GPType::Braces, 11},
        {GPType::Change, 5},
        {GPType::Change, 6},
        // A front tooth, where the drawn wand used to hover over the next tooth.
        {GPType::Bling, 3},
    };
    for (const ToolOnTooth& c : cases) {
        const std::string name = std::string(GPTypeName(c.kind)) + "_" + std::to_string(c.tooth);
        SCOPED_TRACE(name);
        GameManager& gm = startOn(c);
        aim(gm, c);
        run(2.0); // the camera eases over
        draw("/tmp/playview_" + name + ".png");
        const engine::Camera& camera = *gm.GamePlayCam->getComponent<engine::Camera>();
        const glm::vec3 tip = camera.WorldToScreenPoint(visibleTip(gm, c.kind));
        const glm::vec3 tooth = camera.WorldToScreenPoint(workSpot(gm, c));
        const glm::vec3 toothSide = camera.WorldToScreenPoint(
            gm.teethPositions[static_cast<std::size_t>(c.tooth)]->transform().transformPoint(
                {0.2f, 0.25f, 0.1f}));
        const float toothHalfWidth = glm::length(glm::vec2(
            toothSide - camera.WorldToScreenPoint(
                            gm.teethPositions[static_cast<std::size_t>(c.tooth)]->transform().transformPoint(
                                {0.0f, 0.25f, 0.1f}))));
        ASSERT_GT(tip.z, 0.0f);
        EXPECT_GT(tooth.x, 0.08f * static_cast<float>(width_))
            << "the tooth stands clear of the screen's edge";
        EXPECT_LT(tooth.x, 0.92f * static_cast<float>(width_));
        EXPECT_GT(tip.x, 0.0f);
        EXPECT_LT(tip.x, static_cast<float>(width_));
        EXPECT_GT(tip.y, 0.0f);
        EXPECT_LT(tip.y, static_cast<float>(height_));
        EXPECT_LT(glm::length(glm::vec2(tip - tooth)), 1.5f * toothHalfWidth)
            << "tip at (" << tip.x << ", " << tip.y << "), tooth at (" << tooth.x << ", " << tooth.y << ")";

        // The patient's eyes, through the face view in the strip's corner.
        const auto* play = gm.GamePlayCam->getComponent<PlayCamera>();
        ASSERT_TRUE(play->faceView && play->faceView->activeInHierarchy());
        const engine::Camera& faceCamera = *play->faceView->getComponent<engine::Camera>();
        const ExpressionsScript& face = *ExpressionsScript::instance;
        const engine::GameObject& shown = face.Happy->activeSelf() ? *face.Happy : *face.Sad;
        for (const char* eye : {"eyeL", "eyeR"}) {
            const engine::GameObject& drawn = *shown.findChild(eye);
            const glm::vec3 centre = drawn.transform().transformPoint(
                drawn.getComponent<engine::MeshFilter>()->currentMesh()->bounds().center());
            const glm::vec3 v = faceCamera.WorldToViewportPoint(centre);
            EXPECT_GT(v.z, 0.0f);
            EXPECT_TRUE(v.x > 0.1f && v.x < 0.9f && v.y > 0.1f && v.y < 0.9f)
                << eye << " at " << v.x << ", " << v.y;
        }
        const engine::GameObject* view =
            UIHandler::instance->gamePlayPanel->findChild("TopStrip/FaceViewFrame/FaceView");
        ASSERT_TRUE(view && view->activeInHierarchy());
        const auto* image = view->getComponent<engine::Image>();
        EXPECT_EQ(image->sprite(), faceCamera.targetTexture);
        const engine::UIRect rect = view->getComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(rect.min.x, 0.0f);
        EXPECT_LE(rect.max.y, static_cast<float>(height_));
        EXPECT_GT(rect.size().x, 0.1f * static_cast<float>(width_)) << "big enough to read the face";
    }
}

// The face view's pixels of a drawn frame, and how many of them two frames have clearly different.
std::vector<int> faceViewPixels(const std::vector<std::uint8_t>& rgba, int width, int height) {
    const engine::GameObject* view =
        UIHandler::instance->gamePlayPanel->findChild("TopStrip/FaceViewFrame/FaceView");
    const engine::UIRect r = view->getComponent<engine::RectTransform>()->screenRect();
    std::vector<int> out;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
        for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
            out.push_back(rgba[i] + rgba[i + 1] + rgba[i + 2]);
        }
    return out;
}
int changed(const std::vector<int>& a, const std::vector<int>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += std::abs(a[i] - b[i]) > 90 ? 1 : 0;
    return n;
}

// The pull hurts: the face view shows the sad face while the finger holds, and the happy one once the new
// tooth is in, each plain to see in the corner.
TEST_F(PlayViewScreenshots, TheFaceViewShowsThePainOfAPullAndTheReliefAfterIt) {
    const ToolOnTooth pull{GPType::Change, 5};
    GameManager& gm = startOn(pull, {5, 2});
    run(0.5);
    const std::vector<int> calm = faceViewPixels(draw("/tmp/playview_face_calm.png"), width_, height_);
    aim(gm, pull);
    TeethRef& ref = *gm.teethPositions[5]->getComponent<TeethRef>();
    ASSERT_TRUE(ref.plier->activeSelf()) << "the pliers hold tooth 5";

    engine::ScriptedInput input;
    const int f = engine::Time::frameCount();
    // Held still for 1.9 s (the pain climbs 0.4 a second, past 0.7), lifted while it falls back, then
    // dragged through the part of the pull the finger drives (1.5 s of the clip) and let go.
    input.load(std::to_string(f + 1) + " pointer-down 180 400\n" + std::to_string(f + 115) + " pointer-up\n" +
               std::to_string(f + 180) + " pointer-down 180 400\n" + std::to_string(f + 181) +
               " pointer-move 240 400\n" + std::to_string(f + 282) + " pointer-up\n");
    runtime->setInputSource(&input);
    run(1.85);
    ASSERT_TRUE(ExpressionsScript::instance->Sad->activeSelf());
    const std::vector<int> pain = faceViewPixels(draw("/tmp/playview_face_pain.png"), width_, height_);
    run(6.0);
    runtime->setInputSource(nullptr);
    ASSERT_TRUE(ExpressionsScript::instance->Happy->activeSelf()) << "relieved once the tooth is in";
    const std::vector<int> happy = faceViewPixels(draw("/tmp/playview_face_happy.png"), width_, height_);
    const int faceArea = static_cast<int>(calm.size());
    EXPECT_GT(changed(pain, happy), faceArea / 50) << "the sad eyes and brows differ from the smiling ones";
    EXPECT_LT(changed(calm, happy), faceArea / 200) << "the same smile before and after";
}

// Two neighbouring brackets fitted by the braces tool: the wire between them shows, in its dark steel, over
// the white teeth.
TEST_F(PlayViewScreenshots, FittedNeighbourBracketsShowTheirWire) {
    GameManager& gm = startOn({GPType::Braces, 8}, {8, 9, 10});
    for (int tooth : {8, 9, 10}) {
        aim(gm, {GPType::Braces, tooth});
        ASSERT_TRUE(gm.teethPositions[static_cast<std::size_t>(tooth)]
                        ->getComponent<TeethRef>()
                        ->braces->activeSelf())
            << "tooth " << tooth << " fitted";
    }
    // Back up off the teeth, so the tool covers none of the brackets.
    engine::GameObject& tool = *gm.tools[static_cast<std::size_t>(GPType::Braces)];
    tool.transform().setPosition(tool.transform().position() + glm::vec3(0.0f, 0.9f, 0.0f));
    run(1.0);
    const auto picture = draw("/tmp/playview_braces.png");
    const engine::Camera& camera = *gm.GamePlayCam->getComponent<engine::Camera>();
    const engine::GameObject& left = *gm.teethPositions[8]->getComponent<TeethRef>()->braces;
    const engine::GameObject& right = *gm.teethPositions[9]->getComponent<TeethRef>()->braces;
    ASSERT_TRUE(left.findChild("RightCylinder")->activeSelf());
    ASSERT_TRUE(right.findChild("LeftCylinder")->activeSelf());
    // Halfway between the two joint balls, where the two wire halves meet.
    const glm::vec3 ballL = left.findChild("Sphere")->transform().transformPoint({0.0f, 0.0f, 0.03f});
    const glm::vec3 ballR = right.findChild("Sphere")->transform().transformPoint({0.0f, 0.0f, 0.03f});
    const auto wire = pixel(picture, camera.WorldToScreenPoint(0.5f * (ballL + ballR)));
    const auto bracket = pixel(picture, camera.WorldToScreenPoint(left.transform().position()));
    EXPECT_LT(wire[0] + wire[1] + wire[2], 480) << "the wire is darker than the enamel round it";
    EXPECT_LT(bracket[0] + bracket[1] + bracket[2], 600) << "the bracket reads on the tooth";
}

// The pliers resting at the start of a pull task are not seen end-on: their grips run well off the line of
// sight through the beak.
TEST_F(PlayViewScreenshots, ThePliersAtRestAreNotSeenEndOn) {
    GameManager& gm = startOn({GPType::Change, 2});
    run(1.0);
    draw("/tmp/playview_pliers_rest.png");
    const engine::GameObject& tool = *gm.tools[static_cast<std::size_t>(GPType::Change)];
    const glm::vec3 beak = tool.findChild(art::kToolTipPath)->transform().position();
    const glm::vec3 sight = glm::normalize(beak - gm.GamePlayCam->transform().position());
    for (const char* half : {art::kPliersUpperHandlePath, art::kPliersLowerHandlePath}) {
        const engine::GameObject& grip = *tool.findChild(std::string(half) + "/Grip");
        float widest = 0.0f;
        for (const glm::vec3& v : grip.getComponent<engine::MeshFilter>()->currentMesh()->positions()) {
            const glm::vec3 back = glm::normalize(grip.transform().transformPoint(v) - beak);
            widest =
                std::max(widest, glm::degrees(std::acos(std::clamp(glm::dot(back, -sight), -1.0f, 1.0f))));
        }
        EXPECT_GT(widest, 25.0f) << half << ": the grip sweeps out from behind the beak";
    }
}

} // namespace
