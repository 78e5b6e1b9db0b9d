// Draws every loaded scene each frame: each camera in depth order into the screen or its render texture,
// meshes lit and sorted, sprite masks, particles, then the user interface on top.
#pragma once

#include "engine/gfx/DrawInputs.h"
#include "engine/gfx/GlMeshCache.h"
#include "engine/gfx/GlShader.h"
#include "engine/gfx/GlTextureCache.h"
#include "engine/gfx/ParticleRenderer.h"
#include "engine/gfx/UiRenderer.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class SceneManager;
struct FrameScene;

// Counts of the last frame, for tests and the benchmark.
struct RenderStats {
    int cameras = 0;
    int meshDraws = 0;
    int transparentDraws = 0;
    int maskDraws = 0;
    // Renderers (or material slots) left out because their bounds are outside the camera's view.
    int culled = 0;
    // Cameras into render textures not drawn again: nothing they show changed since they last drew.
    int reusedTargets = 0;
    long long triangles = 0;
};

// Needs a current GL 3.3 context for its whole life (it owns GL objects and frees them when destroyed).
class SceneRenderer {
  public:
    // `fonts`: where the interface text's faces come from (null: the platform's default source).
    explicit SceneRenderer(ShaderDialect dialect = ShaderDialect::Desktop330,
                           std::shared_ptr<FontSource> fonts = nullptr);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False when a shader failed to build (the log says which and why); drawFrame then only clears.
    bool ready() const;

    // One frame of the current runtime's scenes into the drawable (framebuffer 0, or `screenFramebuffer`
    // for an offscreen frame of that size). engine::Screen should hold the same size: the platform keeps it.
    void drawFrame(glm::ivec2 drawableSize, unsigned screenFramebuffer = 0);
    void drawFrame(const SceneManager& scenes, glm::ivec2 drawableSize, unsigned screenFramebuffer = 0);

    // A canvas outside the scenes drawn over everything, last (the house ads): asked once per frame, null
    // draws nothing. Replaces the previous one; an empty function removes it.
    void setTopOverlay(std::function<const Canvas*()> overlay) { topOverlay_ = std::move(overlay); }

    // The old way, kept to measure against: every mesh two-sided, nothing culled by the view, draws in
    // depth order only.
    void setOldWay(bool oldWay) { oldWay_ = oldWay; }

    GlTextureCache& textures() { return *textures_; }
    const RenderStats& stats() const { return stats_; }
    // Meshes on the GPU (unchanged copies of one mesh share one).
    std::size_t gpuMeshes() const { return meshes_.uploads(); }
    const UiRenderer& ui() const { return *ui_; }

    // The light used when a scene has no directional light: from above, a little left, toward the view.
    static constexpr glm::vec3 kDefaultLightTravel{0.3f, -0.8f, 0.5f};
    static constexpr glm::vec3 kAmbient{0.28f, 0.28f, 0.30f};
    // Sharp white highlight: enamel reads as wet and hard.
    static constexpr float kShininess = 64.0f;
    static constexpr float kSpecularStrength = 0.55f;

  private:
    struct LightSetup;
    struct DrawItem;
    void drawCamera(const Camera& camera, const FrameScene& frame, const LightSetup& light,
                    glm::ivec2 drawableSize, unsigned screenFramebuffer);
    void addDrawInputs(DrawInputs& inputs, const std::vector<DrawItem>& items);
    void drawItems(const std::vector<DrawItem>& items, const Camera& camera, const glm::mat4& viewProjection,
                   const LightSetup& light, GLuint drawingInto);

    std::unique_ptr<GlTextureCache> textures_;
    GlMeshCache meshes_;
    std::unique_ptr<GlShader> meshShader_;
    std::unique_ptr<ParticleRenderer> particles_;
    std::unique_ptr<UiRenderer> ui_;
    std::shared_ptr<const Mesh> maskQuad_;
    RenderStats stats_;
    std::function<const Canvas*()> topOverlay_;
    bool oldWay_ = false;
    // Per render texture, what its one camera drew last and the picture's stamp just after.
    struct DrawnPicture {
        DrawInputs inputs;
        std::uint64_t stamp = 0;
    };
    std::unordered_map<const GlRenderTarget*, DrawnPicture> drawnPictures_;
    // Targets more than one camera draws into this frame: each draw changes what the next one starts from.
    std::vector<std::string_view> sharedTargets_;
};

} // namespace engine
