// The paint areas, far below the clinic: per tooth an 18 x 18 grid of trigger cells that the brush cursor
// reveals, counted by the area, and an orthographic camera whose picture the tooth's paint material shows.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenRotation.h"
#include "flow/RenderTeethRef.h"
#include "scenes/clinic/MouthStageBuild.h"
#include "tools/GridMaskCounter.h"
#include "tools/MaskEnableOnTrigger.h"
#include "tools/PixelInstantiateTemp.h"

namespace mouth_authoring {

static std::string Numbered(const char* prefix, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d", prefix, n);
    return name;
}

namespace {

constexpr const char* kPaintCellTexture = "Tex_PaintCell";
// Spacing between the areas, so one area's cursor never reaches another's cells.
constexpr float kAreaSpacing = 3.0f;
// Cells are drawn a little larger than their pitch so neighbouring dabs merge into one stroke.
constexpr float kCellOverdraw = 1.6f;
constexpr float kCellTrigger = 0.98f;
// The unpainted tooth as the paint camera sees it: warm ivory; the paint is the brush's glossy candy pink,
// dark and saturated enough to read against it at a glance.
constexpr glm::vec4 kUnpaintedColour{0.93f, 0.89f, 0.78f, 1.0f};
constexpr glm::vec3 kPaintRgb{240.0f, 84.0f, 160.0f};

// A soft rounded dab of paint, clear at the corners.
engine::TextureImage MakePaintCellTexture() {
    engine::TextureImage image;
    image.width = image.height = 16;
    image.rgba.resize(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / 8.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / 8.0f - 1.0f;
            const float r = std::pow(std::pow(std::abs(dx), 4.0f) + std::pow(std::abs(dy), 4.0f), 0.25f);
            const float alpha = std::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f);
            const float shine = 1.0f - 0.04f * (dx + dy);
            std::uint8_t* px = image.pixel(x, y);
            px[0] = static_cast<std::uint8_t>(std::clamp(kPaintRgb.r * shine, 0.0f, 255.0f));
            px[1] = static_cast<std::uint8_t>(std::clamp(kPaintRgb.g * shine, 0.0f, 255.0f));
            px[2] = static_cast<std::uint8_t>(std::clamp(kPaintRgb.b * shine, 0.0f, 255.0f));
            px[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    return image;
}

} // namespace

PaintAreaParts BuildPaintAreas(engine::Scene& scene, engine::GameObject& parent) {
    engine::TextureLibrary::global().put(kPaintCellTexture, MakePaintCellTexture());
    PaintAreaParts out;
    engine::GameObject& holder = scene.createObject("PaintAreas", &parent);
    holder.transform().setPosition(MouthStageLayout::kPaintAreaPosition);
    RenderTeethRef& renderRef = holder.addComponent<RenderTeethRef>();
    out.renderTeethRef = renderRef;

    // What every cell gets a copy of when its area first starts: an empty marker, cheap to copy.
    engine::GameObject& pixel = scene.createObject("PixelTemplate", &holder);
    pixel.setActive(false);

    const float pitch = 2.0f * kPaintOrthographicSize / static_cast<float>(kPaintGridSide);
    for (int p = 0; p < 12; ++p) {
        engine::GameObject& area = scene.createObject(Numbered("PaintArea_", p), &holder);
        area.transform().setLocalPosition(glm::vec3(kAreaSpacing * static_cast<float>(p), 0.0f, 0.0f));
        GridMaskCounter& counter = area.addComponent<GridMaskCounter>();
        counter.GridRef = p;
        area.addComponent<PixelInstantiateTemp>().pixelTemplate = pixel;

        // The camera sits in front of the grid looking along +z, so +x is the picture's right: texture point
        // (u, v) shows the cell at (u - s, v - s).
        engine::GameObject& camObject = scene.createObject("RT_Cam", &area);
        camObject.transform().setLocalPosition(glm::vec3(0.0f, 0.0f, -2.0f));
        engine::Camera& cam = camObject.addComponent<engine::Camera>();
        cam.projection = engine::CameraProjection::Orthographic;
        cam.orthographicSize = kPaintOrthographicSize;
        cam.nearClipPlane = 0.1f;
        cam.farClipPlane = 4.0f;
        cam.backgroundColor = kUnpaintedColour;
        cam.targetTexture = PaintRenderTextureName(p);
        cam.targetTextureSize = {128, 128};
        cam.depth = -10.0f;
        if (p == 0) out.rtCam = cam;

        for (int row = 0; row < kPaintGridSide; ++row)
            for (int col = 0; col < kPaintGridSide; ++col) {
                engine::GameObject& cell =
                    scene.createObject(Numbered("Cell_", row * kPaintGridSide + col), &area);
                cell.transform().setLocalPosition(
                    glm::vec3(-kPaintOrthographicSize + (static_cast<float>(col) + 0.5f) * pitch,
                              -kPaintOrthographicSize + (static_cast<float>(row) + 0.5f) * pitch, 0.0f));
                cell.transform().setLocalScale(
                    glm::vec3(pitch * kCellOverdraw, pitch * kCellOverdraw, pitch));
                // The trigger keeps a hair less than the cell's own pitch, not the drawn overlap:
                // neighbouring cells then never touch, and 324 idle triggers cost the physics step next to
                // nothing.
                cell.addComponent<engine::BoxCollider>(
                        glm::vec3(kCellTrigger / kCellOverdraw, kCellTrigger / kCellOverdraw, 1.0f))
                    .isTrigger = true;
                engine::SpriteMask& mask = cell.addComponent<engine::SpriteMask>(kPaintCellTexture);
                mask.setEnabled(false);
                engine::TweenRotation& spin = cell.addComponent<engine::TweenRotation>();
                spin.from = glm::vec3(0.0f, 0.0f, 45.0f);
                spin.to = glm::vec3(0.0f);
                spin.duration = 0.25f;
                spin.setEnabled(false);
                cell.addComponent<MaskEnableOnTrigger>().gridMaskCounter = counter;
                counter.spriteMasks.push_back(mask);
            }

        engine::GameObject& cursor = scene.createObject("Cursor", &area);
        cursor.setTag("Cursor");
        cursor.addComponent<engine::SphereCollider>(1.2f * pitch);
        cursor.setActive(false);
        out.cursors[static_cast<std::size_t>(p)] = cursor;

        area.setActive(false);
        renderRef.renderTeethObjects.push_back(area);
    }
    return out;
}

} // namespace mouth_authoring

std::string PaintRenderTextureName(int toothPosition) {
    return mouth_authoring::Numbered("RT_Paint_", toothPosition);
}
