// Per camera: bind its target, clear as it asks, opaque meshes front to back, then blended meshes and sprite
// masks back to front, particles, and the canvases drawn through it. Overlay canvases come last.
#include "engine/gfx/SceneRenderer.h"

#include "engine/gfx/FrameScene.h"
#include "engine/gfx/Shaders.h"
#include "engine/mesh/MeshBuilders.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteMask.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace engine {

struct SceneRenderer::LightSetup {
    glm::vec3 toLight{0.0f, 1.0f, 0.0f};
    glm::vec3 color{1.0f};
};

struct SceneRenderer::DrawItem {
    GlMesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    std::string_view texture;
    float depth = 0.0f;
    bool lit = true;
};

namespace {

glm::mat3 normalMatrix(const glm::mat4& model) {
    const glm::mat3 m(model);
    // A zero scale has no inverse; its normals do not matter, it covers no pixels.
    if (std::abs(glm::determinant(m)) < 1e-12f) return m;
    return glm::transpose(glm::inverse(m));
}

// The camera's rectangle in pixels of a target, at least one pixel, inside the target.
glm::ivec4 viewportPixels(const Camera& camera, glm::ivec2 target) {
    const ViewportRect& r = camera.rect;
    const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    const int px0 = static_cast<int>(std::lround(x0 * target.x));
    const int py0 = static_cast<int>(std::lround(y0 * target.y));
    const int px1 = static_cast<int>(std::lround(x1 * target.x));
    const int py1 = static_cast<int>(std::lround(y1 * target.y));
    return {px0, py0, std::max(px1 - px0, 1), std::max(py1 - py0, 1)};
}

const Camera* cameraOfCanvas(const Canvas& canvas) {
    const GameObject* object = canvas.worldCamera().get();
    if (!object || !object->activeInHierarchy()) return nullptr;
    const Camera* camera = object->getComponent<Camera>();
    return camera && camera->enabled() ? camera : nullptr;
}

} // namespace

SceneRenderer::SceneRenderer(ShaderDialect dialect, std::shared_ptr<FontSource> fonts) {
    textures_ = std::make_unique<GlTextureCache>();
    meshShader_ = GlShader::build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, nullptr, dialect);
    particles_ = std::make_unique<ParticleRenderer>(dialect);
    ui_ = std::make_unique<UiRenderer>(*textures_, dialect, std::move(fonts));
    maskQuad_ = std::make_shared<const Mesh>(MeshBuilders::quad(1.0f, 1.0f));
}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::ready() const { return meshShader_ && particles_->ready() && ui_->ready(); }

void SceneRenderer::drawFrame(glm::ivec2 drawableSize, unsigned screenFramebuffer) {
    Runtime* runtime = Runtime::currentOrNull();
    if (runtime) {
        drawFrame(runtime->scenes(), drawableSize, screenFramebuffer);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::drawFrame(const SceneManager& scenes, glm::ivec2 drawableSize,
                              unsigned screenFramebuffer) {
    stats_ = {};
    drawableSize = glm::max(drawableSize, glm::ivec2(1));
    // With no camera on the screen it shows black, not last frame's leftovers.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!ready()) return;

    const FrameScene frame = FrameScene::collect(scenes);
    LightSetup light;
    if (frame.light) {
        light.toLight = -glm::normalize(frame.light->transform().forward());
        light.color = frame.light->color * frame.light->intensity;
    } else {
        light.toLight = -glm::normalize(kDefaultLightTravel);
    }

    glDisable(GL_CULL_FACE);
    for (const Camera* camera : frame.cameras)
        drawCamera(*camera, frame, light, drawableSize, screenFramebuffer);

    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    for (const Canvas* canvas : frame.canvases) {
        if (canvas->renderMode() == CanvasRenderMode::Camera && cameraOfCanvas(*canvas)) continue;
        ui_->drawOverlay(*canvas);
    }
    if (topOverlay_)
        if (const Canvas* top = topOverlay_()) ui_->drawOverlay(*top);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    meshes_.dropExpired();
}

void SceneRenderer::drawCamera(const Camera& camera, const FrameScene& frame, const LightSetup& light,
                               glm::ivec2 drawableSize, unsigned screenFramebuffer) {
    ++stats_.cameras;
    glm::ivec2 targetSize = drawableSize;
    GLuint drawingInto = 0;
    if (!camera.targetTexture.empty()) {
        GlRenderTarget& target = textures_->renderTarget(camera.targetTexture, camera.targetTextureSize);
        target.bind();
        targetSize = target.size();
        drawingInto = target.colorTexture();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    }
    const glm::ivec4 vp = viewportPixels(camera, targetSize);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const glm::vec4& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    auto depthOf = [&](const glm::vec3& p) { return glm::dot(p - eye, forward); };

    std::vector<DrawItem> opaque, blended;
    for (const MeshRenderer* renderer : frame.renderers) {
        const GameObject& object = renderer->gameObject();
        if (!camera.drawsLayer(object.layer())) continue;
        const MeshFilter* filter = object.getComponent<MeshFilter>();
        if (!filter) continue;
        const std::shared_ptr<const Mesh> mesh = filter->currentMeshPtr();
        if (!mesh || mesh->triangleCount() == 0) continue;
        const glm::mat4& model = object.transform().localToWorld();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->bounds().center(), 1.0f));
        GlMesh& gpu = meshes_.get(mesh);
        // No sub-meshes: every material slot draws the whole mesh once, in slot order.
        for (const Material& material : renderer->materials()) {
            DrawItem item;
            item.mesh = &gpu;
            item.model = model;
            item.color = material.color;
            const bool renderTexture =
                material.hasRenderTexture() && textures_->findRenderTarget(material.renderTexture);
            item.texture = renderTexture ? std::string_view(material.renderTexture) : material.texture;
            item.depth = depthOf(centre);
            (material.transparent() ? blended : opaque).push_back(item);
        }
    }
    GlMesh& quad = meshes_.get(maskQuad_);
    int masks = 0;
    for (const SpriteMask* mask : frame.masks) {
        const GameObject& object = mask->gameObject();
        if (!camera.drawsLayer(object.layer())) continue;
        DrawItem item;
        item.mesh = &quad;
        item.model = object.transform().localToWorld();
        item.texture = mask->sprite();
        item.depth = depthOf(object.transform().position());
        item.lit = false;
        blended.push_back(item);
        ++masks;
    }
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::stable_sort(blended.begin(), blended.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

    glEnable(GL_DEPTH_TEST);
    // Later material slots draw the same surface again; they must pass where the first one wrote depth.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawItems(opaque, camera, viewProjection, light, drawingInto);
    stats_.meshDraws += static_cast<int>(opaque.size());

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawItems(blended, camera, viewProjection, light, drawingInto);
    stats_.transparentDraws += static_cast<int>(blended.size()) - masks;
    stats_.maskDraws += masks;
    glDepthMask(GL_TRUE);

    std::vector<const ParticleEffect*> effects;
    for (const ParticleEffect* effect : frame.particles)
        if (camera.drawsLayer(effect->gameObject().layer())) effects.push_back(effect);
    if (!effects.empty())
        particles_->draw(effects, viewProjection, eye, forward, camera.transform().right(),
                         camera.transform().up());

    for (const Canvas* canvas : frame.canvases)
        if (canvas->renderMode() == CanvasRenderMode::Camera && cameraOfCanvas(*canvas) == &camera)
            ui_->drawThroughCamera(*canvas, camera);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void SceneRenderer::drawItems(const std::vector<DrawItem>& items, const Camera& camera,
                              const glm::mat4& viewProjection, const LightSetup& light, GLuint drawingInto) {
    if (items.empty()) return;
    GlShader& shader = *meshShader_;
    shader.use();
    shader.set("uViewProjection", viewProjection);
    shader.set("uTexture", 0);
    shader.set("uToLight", light.toLight);
    shader.set("uLightColor", light.color);
    shader.set("uAmbient", kAmbient);
    shader.set("uCameraPosition", camera.transform().position());
    shader.set("uCameraForward", camera.transform().forward());
    shader.set("uOrthographic", camera.orthographic() ? 1.0f : 0.0f);
    shader.set("uShininess", kShininess);
    shader.set("uSpecularStrength", kSpecularStrength);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawItem& item : items) {
        GLuint texture = textures_->resolveOrWhite(item.texture);
        // A camera cannot sample the picture it is drawing.
        if (texture == drawingInto) texture = textures_->white();
        glBindTexture(GL_TEXTURE_2D, texture);
        shader.set("uModel", item.model);
        shader.set("uNormalMatrix", normalMatrix(item.model));
        shader.set("uColor", item.color);
        shader.set("uLit", item.lit ? 1.0f : 0.0f);
        item.mesh->draw();
    }
}

} // namespace engine
