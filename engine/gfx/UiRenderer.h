// Draws user-interface trees in hierarchy order: images with colour, texture, fill and rounded corners, and
// text labels through the glyph atlas.
#pragma once

#include "engine/gfx/GlShader.h"
#include "engine/text/FontSource.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class GameObject;
class GlTextureCache;
class GlyphAtlas;
class Image;
class Text;
class TextLayout;
struct UIRect;

class UiRenderer {
  public:
    explicit UiRenderer(GlTextureCache& textures, ShaderDialect dialect = ShaderDialect::Desktop330,
                        std::shared_ptr<FontSource> fonts = nullptr);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool ready() const { return shader_ != nullptr; }
    // On top of whatever is in the bound framebuffer, in the screen pixels that rectangles are laid out in
    // (engine::Screen); the viewport must cover the whole screen.
    void drawOverlay(const Canvas& canvas);
    // On a plane `planeDistance` in front of the camera, depth tested against the 3-D scene it drew.
    void drawThroughCamera(const Canvas& canvas, const Camera& camera);

    // Lays out the labels of these canvases before anything is drawn, so that glyphs new this frame reach
    // the atlas texture in one upload before the first draw instead of one per label between draws (on a
    // software rasteriser each of those waits for every draw queued before it). The draws that follow use
    // these layouts; endFrame() forgets them.
    void prepareFrame(const std::vector<const Canvas*>& canvases);
    void endFrame() { prepared_.clear(); }

    // Counts since the renderer was made (tests, the benchmark).
    long long imagesDrawn() const { return imagesDrawn_; }
    long long glyphsDrawn() const { return glyphsDrawn_; }
    // Atlas texture uploads (whole or a band of rows).
    long long atlasUploads() const { return atlasUploads_; }
    long long caretsDrawn() const { return caretsDrawn_; }
    // False when no font could be found: labels then draw nothing (logged once by the font look-up).
    bool hasFont();

  private:
    struct Space;
    struct Vertex;
    struct PreparedText {
        UIRect box;
        LaidOutText laid;
    };
    void prepareTree(const GameObject& object);
    // Where a label's glyphs go this frame; nothing when it draws nothing.
    std::optional<PreparedText> layOut(const Text& text);
    void drawTree(const GameObject& object, const Space& space);
    void drawImage(const Image& image, const Space& space);
    void drawText(const Text& text, const Space& space);
    // The focused input field's caret, after the text of its label.
    void drawCaret(const Text& text, const Space& space);
    TextSettings settingsFor(const Text& text, const UIRect& box) const;
    void submit(const std::vector<Vertex>& vertices, unsigned mode);
    Vertex vertex(glm::vec2 pixel, glm::vec2 local, glm::vec2 uv, const glm::vec4& color,
                  const Space& space) const;
    unsigned atlasTexture();

    GlTextureCache& textures_;
    std::unique_ptr<GlShader> shader_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    std::vector<Vertex> vertices_;
    long long imagesDrawn_ = 0;
    long long glyphsDrawn_ = 0;
    long long caretsDrawn_ = 0;
    long long atlasUploads_ = 0;
    std::unordered_map<const Text*, PreparedText> prepared_;

    std::shared_ptr<FontSource> fonts_;
    bool fontTried_ = false;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<TextLayout> layout_;
    unsigned atlasTexture_ = 0;
    std::uint64_t atlasRevision_ = 0;
    glm::ivec2 atlasUploadedSize_{0};
};

} // namespace engine
