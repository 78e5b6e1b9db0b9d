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
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace engine {

// Draws one frame: collects the scenes into a FrameScene, works out one light, then runs
// drawCamera for each camera in depth order and puts the overlay canvases on top. drawCamera turns
// renderers and masks into DrawItems, sorted into an opaque and a blended list, and drawItems
// sends each list through the one mesh shader. Textures and GPU meshes come from caches shared by
// all cameras. The passes hand GL state to each other, so their order and the resets between them
// matter.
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
    // Back faces drawn too (an open surface, a sprite mask, or the old way).
    bool twoSided = true;
    // The model matrix mirrors, so the front faces wind the other way on screen.
    bool mirrored = false;
};

namespace {

glm::mat3 normalMatrix(const glm::mat4& model) {
    // Drops the translation. The inverse transpose keeps normals perpendicular to their surface
    // under uneven scale: a scale of (2, 1, 1) becomes (0.5, 1, 1).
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
    // Edges are rounded, not the width, so neighbouring rectangles meet without a gap: on a target
    // 1281 wide, the left half covers 641 pixels and the right half starts at 641 and covers 640.
    const int px0 = static_cast<int>(std::lround(x0 * target.x));
    const int py0 = static_cast<int>(std::lround(y0 * target.y));
    const int px1 = static_cast<int>(std::lround(x1 * target.x));
    const int py1 = static_cast<int>(std::lround(y1 * target.y));
    return {px0, py0, std::max(px1 - px0, 1), std::max(py1 - py0, 1)};
}

// The six planes of a view-projection's clip volume (x, y, z of the inward normal and the offset), from the
// matrix's rows.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

// False only when the box is wholly outside one plane: a box near a corner may be kept, never one seen lost.
bool boxInView(const std::array<glm::vec4, 6>& planes, const Bounds& box) {
    const glm::vec3 c = box.center(), e = box.extents();
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        const float reach = std::abs(n.x) * e.x + std::abs(n.y) * e.y + std::abs(n.z) * e.z;
        if (glm::dot(n, c) + p.w + reach < 0.0f) return false;
    }
    return true;
}

// The first camera drawing to the screen clears all of it to a colour.
bool clearsWholeScreen(const FrameScene& frame) {
    for (const Camera* camera : frame.cameras) {
        if (!camera->targetTexture.empty()) continue;
        const ViewportRect& r = camera->rect;
        return camera->clearFlags == CameraClearFlags::SolidColor && r.x <= 0.0f && r.y <= 0.0f &&
               r.x + r.width >= 1.0f && r.y + r.height >= 1.0f;
    }
    return false;
}

// Null unless the canvas's camera object is active and carries an enabled Camera. Both canvas
// passes ask this, so a canvas is not drawn by its camera and again as an overlay.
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
    Mesh quad = MeshBuilders::quad(1.0f, 1.0f);
    // A mask shows from whichever side its object is turned.
    quad.twoSided = true;
    maskQuad_ = std::make_shared<const Mesh>(std::move(quad));
}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::ready() const { return meshShader_ && particles_->ready() && ui_->ready(); }

// Without a current runtime there are no scenes to walk, so the screen is only cleared to black.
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
    const FrameScene frame = FrameScene::collect(scenes);
    // With no camera on the screen it shows black, not last frame's leftovers. A first screen camera that
    // clears the whole screen itself makes this clear a second pass over every pixel for nothing.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    if (oldWay_ || !ready() || !clearsWholeScreen(frame)) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    if (!ready()) return;

    LightSetup light;
    if (frame.light) {
        light.toLight = -glm::normalize(frame.light->transform().forward());
        light.color = frame.light->color * frame.light->intensity;
    } else {
        light.toLight = -glm::normalize(kDefaultLightTravel);
    }

    // Every label's new glyphs in one atlas upload before the first draw.
    const Canvas* top = topOverlay_ ? topOverlay_() : nullptr;
    std::vector<const Canvas*> canvases(frame.canvases.begin(), frame.canvases.end());
    if (top) canvases.push_back(top);
    ui_->prepareFrame(canvases);

    sharedTargets_.clear();
    for (std::size_t i = 0; i < frame.cameras.size(); ++i) {
        const std::string& name = frame.cameras[i]->targetTexture;
        if (name.empty()) continue;
        for (std::size_t j = i + 1; j < frame.cameras.size(); ++j)
            if (frame.cameras[j]->targetTexture == name) sharedTargets_.push_back(name);
    }
    glDisable(GL_CULL_FACE);
    for (const Camera* camera : frame.cameras)
        drawCamera(*camera, frame, light, drawableSize, screenFramebuffer);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);

    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    for (const Canvas* canvas : frame.canvases) {
        if (canvas->renderMode() == CanvasRenderMode::Camera && cameraOfCanvas(*canvas)) continue;
        ui_->drawOverlay(*canvas);
    }
    if (top) ui_->drawOverlay(*top);
    ui_->endFrame();
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    meshes_.dropExpired();
}

void SceneRenderer::drawCamera(const Camera& camera, const FrameScene& frame, const LightSetup& light,
                               glm::ivec2 drawableSize, unsigned screenFramebuffer) {
    ++stats_.cameras;
    glm::ivec2 targetSize = drawableSize;
    GlRenderTarget* target = nullptr;
    if (!camera.targetTexture.empty()) {
        target = &textures_->renderTarget(camera.targetTexture, camera.targetTextureSize);
        targetSize = target->size();
    }
    const GLuint drawingInto = target ? target->colorTexture() : 0;
    const glm::ivec4 vp = viewportPixels(camera, targetSize);

    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    auto depthOf = [&](const glm::vec3& p) { return glm::dot(p - eye, forward); };

    const std::array<glm::vec4, 6> planes = frustumPlanes(viewProjection);
    std::vector<DrawItem> opaque, blended;
    for (const MeshRenderer* renderer : frame.renderers) {
        const GameObject& object = renderer->gameObject();
        if (!camera.drawsLayer(object.layer())) continue;
        const MeshFilter* filter = object.getComponent<MeshFilter>();
        if (!filter) continue;
        const std::shared_ptr<const Mesh> mesh = filter->currentMeshPtr();
        if (!mesh || mesh->triangleCount() == 0) continue;
        const glm::mat4& model = object.transform().localToWorld();
        if (!oldWay_ && !boxInView(planes, transformBounds(model, mesh->bounds()))) {
            stats_.culled += static_cast<int>(renderer->materials().size());
            continue;
        }
        const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->bounds().center(), 1.0f));
        GlMesh& gpu = meshes_.get(mesh);
        const bool twoSided = oldWay_ || mesh->twoSided;
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        // No sub-meshes: every material slot draws the whole mesh once, in slot order.
        for (const Material& material : renderer->materials()) {
            DrawItem item;
            item.mesh = &gpu;
            item.model = model;
            item.twoSided = twoSided;
            item.mirrored = mirrored;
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
    std::vector<const ParticleEffect*> effects;
    for (const ParticleEffect* effect : frame.particles)
        if (camera.drawsLayer(effect->gameObject().layer())) effects.push_back(effect);
    std::vector<const Canvas*> throughCamera;
    for (const Canvas* canvas : frame.canvases)
        if (canvas->renderMode() == CanvasRenderMode::Camera && cameraOfCanvas(*canvas) == &camera)
            throughCamera.push_back(canvas);

    // A render texture keeps its picture while nothing it shows has changed (the paint areas, the face
    // view): most frames, those cameras would draw the same pixels again.
    DrawnPicture* drawn = nullptr;
    if (target && !oldWay_ &&
        std::find(sharedTargets_.begin(), sharedTargets_.end(), camera.targetTexture) ==
            sharedTargets_.end()) {
        DrawInputs inputs;
        if (!effects.empty() || !throughCamera.empty()) inputs.markVolatile();
        inputs.add(target->size());
        inputs.add(vp);
        inputs.add(static_cast<int>(camera.clearFlags));
        inputs.add(camera.backgroundColor);
        inputs.add(viewProjection);
        inputs.add(eye);
        inputs.add(forward);
        inputs.add(camera.orthographic());
        inputs.add(light.toLight);
        inputs.add(light.color);
        addDrawInputs(inputs, opaque);
        inputs.add(std::uint64_t{~0ull}); // where the blended draws begin
        addDrawInputs(inputs, blended);
        drawn = &drawnPictures_[target];
        if (drawn->stamp == target->contentStamp() && drawn->inputs == inputs) {
            ++stats_.reusedTargets;
            return;
        }
        drawn->inputs = std::move(inputs);
    }

    if (target)
        target->bind();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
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

    if (!effects.empty())
        particles_->draw(effects, viewProjection, eye, forward, camera.transform().right(),
                         camera.transform().up());

    for (const Canvas* canvas : throughCamera) ui_->drawThroughCamera(*canvas, camera);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    if (target) target->markDrawn();
    if (drawn) drawn->stamp = target->contentStamp();
}

void SceneRenderer::addDrawInputs(DrawInputs& inputs, const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
        // Unchanged copies of a mesh share a revision: the revision is the content.
        inputs.add(item.mesh->revision());
        inputs.add(item.model);
        inputs.add(item.color);
        inputs.add(static_cast<std::uint64_t>(textures_->resolveOrWhite(item.texture)));
        inputs.add(item.texture.empty() ? 0 : textures_->contentStamp(item.texture));
        inputs.add(item.lit);
        inputs.add(item.twoSided);
        inputs.add(item.mirrored);
    }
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
    // State is set only where it changes from the draw before.
    GLuint boundTexture = 0;
    int culling = -1, frontClockwise = -1;
    float lit = -1.0f;
    for (const DrawItem& item : items) {
        GLuint texture = textures_->resolveOrWhite(item.texture);
        // A camera cannot sample the picture it is drawing.
        if (texture == drawingInto) texture = textures_->white();
        if (texture != boundTexture) glBindTexture(GL_TEXTURE_2D, boundTexture = texture);
        if (culling != (item.twoSided ? 0 : 1)) {
            culling = item.twoSided ? 0 : 1;
            culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
        // Front faces are clockwise on screen in the runtime's view; a mirroring model turns them round.
        if (culling && frontClockwise != (item.mirrored ? 0 : 1)) {
            frontClockwise = item.mirrored ? 0 : 1;
            glFrontFace(frontClockwise ? GL_CW : GL_CCW);
        }
        shader.set("uModel", item.model);
        shader.set("uNormalMatrix", normalMatrix(item.model));
        shader.set("uColor", item.color);
        if (const float wanted = item.lit ? 1.0f : 0.0f; wanted != lit) shader.set("uLit", lit = wanted);
        item.mesh->draw();
        stats_.triangles += item.mesh->indexCount() / 3;
    }
    glDisable(GL_CULL_FACE);
}

} // namespace engine
