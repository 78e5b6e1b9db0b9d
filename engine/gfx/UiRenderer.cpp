// One quad per image; horizontal fill clips the quad, radial fill and corners are decided per fragment.
// Text labels draw nothing yet: glyphs arrive with the text module.
#include "engine/gfx/UiRenderer.h"

#include "engine/core/Screen.h"
#include "engine/gfx/GlTextureCache.h"
#include "engine/gfx/Shaders.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kFloatsPerVertex = 7; // position 3, place in the rectangle 2, uv 2
constexpr float kPi = 3.14159265f;

float radialStart(int origin) {
    switch (origin) {
    case 1:
        return 0.0f; // right
    case 2:
        return 0.5f * kPi; // top
    case 3:
        return kPi; // left
    default:
        return -0.5f * kPi; // bottom
    }
}
} // namespace

// Where the quads' pixel corners end up: the screen itself, or a plane in front of a camera.
struct UiRenderer::Space {
    glm::mat4 projection{1.0f};
    const Camera* camera = nullptr;
    float planeDistance = 0.0f;
};

UiRenderer::UiRenderer(GlTextureCache& textures, ShaderDialect dialect) : textures_(textures) {
    shader_ = GlShader::build("ui", shaders::kUiVertex, shaders::kUiFragment, nullptr, dialect);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, 4 * kFloatsPerVertex * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::drawOverlay(const Canvas& canvas) {
    if (!shader_) return;
    Space space;
    space.projection = glm::ortho(0.0f, static_cast<float>(std::max(Screen::width(), 1)), 0.0f,
                                  static_cast<float>(std::max(Screen::height(), 1)), -1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    drawTree(canvas.gameObject(), space);
}

void UiRenderer::drawThroughCamera(const Canvas& canvas, const Camera& camera) {
    if (!shader_) return;
    Space space;
    space.projection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    space.camera = &camera;
    space.planeDistance = canvas.planeDistance();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    drawTree(canvas.gameObject(), space);
}

void UiRenderer::drawTree(const GameObject& object, const Space& space) {
    if (!object.activeSelf()) return;
    for (int i = 0; i < object.componentCount(); ++i)
        if (const auto* image = dynamic_cast<const Image*>(object.component(i)))
            if (image->enabled()) drawImage(*image, space);
    for (int i = 0; i < object.childCount(); ++i)
        drawTree(*object.child(i), space);
}

void UiRenderer::drawImage(const Image& image, const Space& space) {
    const RectTransform* rect = image.gameObject().getComponent<RectTransform>();
    if (!rect) return;
    const UIRect full = rect->screenRect();
    if (full.width() <= 0.0f || full.height() <= 0.0f || image.color().a <= 0.0f) return;
    const float fill = image.fillAmount();
    if (image.fillMethod() != ImageFillMethod::None && fill <= 0.0f) return;

    UIRect drawn = full;
    glm::vec2 localMin(0.0f), localMax(1.0f);
    if (image.fillMethod() == ImageFillMethod::Horizontal) {
        const float width = full.width() * fill;
        if (image.fillOrigin() == static_cast<int>(ImageFillOrigin::Right)) {
            drawn.min.x = full.max.x - width;
            localMin.x = 1.0f - fill;
        } else {
            drawn.max.x = full.min.x + width;
            localMax.x = fill;
        }
    }

    // Corner radius in canvas units, scaled like the rectangle (canvas scale and any scale tween).
    const float layoutWidth = rect->rect().width();
    const float unitToPixels = layoutWidth > 0.0f ? full.width() / layoutWidth : 1.0f;
    const float radius =
        std::min(image.cornerRadius() * unitToPixels, 0.5f * std::min(full.width(), full.height()));

    shader_->use();
    shader_->set("uProjection", space.projection);
    shader_->set("uColor", image.color());
    shader_->set("uTexture", 0);
    shader_->set("uAlphaFromRed", 0.0f);
    shader_->set("uRectSize", full.size());
    shader_->set("uCornerRadius", radius);
    const bool radial = image.fillMethod() == ImageFillMethod::Radial360 && fill < 1.0f;
    shader_->set("uRadial", radial ? 1.0f : 0.0f);
    shader_->set("uFillAmount", fill);
    shader_->set("uFillStart", radialStart(image.fillOrigin()));
    shader_->set("uClockwise", image.fillClockwise() ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.resolveOrWhite(image.sprite()));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    emitQuad(drawn, localMin, localMax, space);
    glDepthMask(GL_TRUE);
    ++imagesDrawn_;
}

void UiRenderer::emitQuad(const UIRect& pixels, glm::vec2 localMin, glm::vec2 localMax, const Space& space) {
    const glm::vec2 corners[4] = {
        pixels.min, {pixels.max.x, pixels.min.y}, {pixels.min.x, pixels.max.y}, pixels.max};
    const glm::vec2 locals[4] = {localMin, {localMax.x, localMin.y}, {localMin.x, localMax.y}, localMax};
    float data[4 * kFloatsPerVertex];
    for (int i = 0; i < 4; ++i) {
        glm::vec3 position(corners[i], 0.0f);
        if (space.camera)
            position = space.camera->ScreenToWorldPoint(glm::vec3(corners[i], space.planeDistance));
        float* v = &data[i * kFloatsPerVertex];
        v[0] = position.x;
        v[1] = position.y;
        v[2] = position.z;
        v[3] = locals[i].x;
        v[4] = locals[i].y;
        // The picture spans the whole rectangle; a clipped fill shows only its part of it.
        v[5] = locals[i].x;
        v[6] = locals[i].y;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(data), data);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

} // namespace engine
