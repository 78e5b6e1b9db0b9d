// One quad per image; horizontal fill clips the quad, radial fill and corners are decided per fragment.
// A label is one draw of its glyph quads over the coverage atlas, uploaded again when its revision moves.
#include "engine/gfx/UiRenderer.h"

#include "engine/core/Screen.h"
#include "engine/gfx/GlTextureCache.h"
#include "engine/gfx/Shaders.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/SystemFonts.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// Draws a canvas by walking its object tree, parents before children, and turning images, labels
// and the text caret into quads measured in screen pixels. The two entry points differ in the
// space they set up: an overlay projects pixels directly, while a camera canvas first moves every
// corner to a plane in front of the camera. That space also carries the clip box down the tree, in
// step with the GL scissor state. A pass before drawing can lay out labels and upload their glyphs
// early; labels it did not cover are laid out when drawn. All draws refill one vertex buffer, and
// a current GL context is needed throughout.
constexpr int kFloatsPerVertex = 11; // position 3, place in the rectangle 2, uv 2, colour 4
constexpr float kPi = 3.14159265f;

// Angles run counter-clockwise from the right with y up, as atan(p.y, p.x) gives them in the
// fragment shader. For a clockwise fill from the top, a fragment at the right has swept pi/2 - 0,
// a quarter turn, so it shows once the fill reaches 0.25.
float radialStart(int origin) {
    switch (origin) {
    case 1: return 0.0f;         // right
    case 2: return 0.5f * kPi;   // top
    case 3: return kPi;          // left
    default: return -0.5f * kPi; // bottom
    }
}
} // namespace

// Where the quads' pixel corners end up: the screen itself, or a plane in front of a camera.
struct UiRenderer::Vertex {
    // The order of these floats must match the attribute offsets set in the constructor, because
    // submit() copies the array to the GPU byte for byte.
    float data[kFloatsPerVertex];
};

// Passed by const reference down the tree. A masked object works on its own copy, so a narrower
// clip reaches its children but not its siblings.
struct UiRenderer::Space {
    glm::mat4 projection{1.0f};
    // Null for an overlay, where vertex() leaves the pixel coordinates as they are.
    const Camera* camera = nullptr;
    // Read only when there is a camera: the depth at which vertex() places the corners.
    float planeDistance = 0.0f;
    // The scissor box in force (x, y, width, height in framebuffer pixels), when there is one.
    bool clipped = false;
    // Has a meaning only while clipped is true; drawTree() ignores it otherwise.
    glm::ivec4 clip{0};
};

namespace {

// The scissor state the canvas is drawn in: none for an overlay, the camera's viewport through a camera.
void readScissor(bool& clipped, glm::ivec4& box) {
    clipped = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    GLint b[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, b);
    box = {b[0], b[1], b[2], b[3]};
}

// Rounds outward so that pixels the mask covers only in part stay visible: 10.4 to 20.2 becomes x
// = 10, width 11. Sizes are kept at zero or more, as glScissor rejects negative ones.
glm::ivec4 pixelBox(const UIRect& r) {
    const int x0 = static_cast<int>(std::floor(r.min.x)), y0 = static_cast<int>(std::floor(r.min.y));
    const int x1 = static_cast<int>(std::ceil(r.max.x)), y1 = static_cast<int>(std::ceil(r.max.y));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Boxes hold a corner and a size, so the far edges are sums: (0, 0, 100, 100) with (80, 50, 50,
// 20) gives (80, 50, 20, 20). Boxes that do not meet give a zero size, which clips away
// everything.
glm::ivec4 intersect(const glm::ivec4& a, const glm::ivec4& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// With clipping off the box is left as it was, since GL ignores it while the test is disabled.
void applyScissor(bool clipped, const glm::ivec4& box) {
    if (!clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.z, box.w);
}

} // namespace

// No font is opened here; hasFont() does that when a label first needs one. The vertex array
// remembers the buffer and the layout set below, so submit() need not describe them again.
UiRenderer::UiRenderer(GlTextureCache& textures, ShaderDialect dialect, std::shared_ptr<FontSource> fonts)
    : textures_(textures), fonts_(std::move(fonts)) {
    // Null when the build fails; both draw entry points and prepareFrame() then return early.
    shader_ = GlShader::build("ui", shaders::kUiVertex, shaders::kUiFragment, nullptr, dialect);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Eleven floats of 4 bytes make a stride of 44 bytes, with the attributes at bytes 0, 12, 20
    // and 28.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
    glBindVertexArray(0);
}

// The context must still be current here. The atlas texture exists only if atlasTexture() has run.
UiRenderer::~UiRenderer() {
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::drawOverlay(const Canvas& canvas) {
    if (!shader_) return;
    Space space;
    // The origin is the bottom left pixel, with y going up. A screen without a size counts as 1 by
    // 1, because equal left and right edges would make ortho divide by zero.
    space.projection = glm::ortho(0.0f, static_cast<float>(std::max(Screen::width(), 1)), 0.0f,
                                  static_cast<float>(std::max(Screen::height(), 1)), -1.0f, 1.0f);
    // Without a depth test the order of the walk is the order of painting: later objects cover
    // earlier ones.
    glDisable(GL_DEPTH_TEST);
    readScissor(space.clipped, space.clip);
    drawTree(canvas.gameObject(), space);
    applyScissor(space.clipped, space.clip);
}

void UiRenderer::drawThroughCamera(const Canvas& canvas, const Camera& camera) {
    if (!shader_) return;
    Space space;
    space.projection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    space.camera = &camera;
    space.planeDistance = canvas.planeDistance();
    glEnable(GL_DEPTH_TEST);
    // The quads are tested against the depth already in the buffer but write none of their own, so
    // scene geometry can hide them while quads in the same plane still cover each other in tree
    // order.
    glDepthFunc(GL_LEQUAL);
    readScissor(space.clipped, space.clip);
    drawTree(canvas.gameObject(), space);
    applyScissor(space.clipped, space.clip);
}

// An inactive object hides its whole subtree. An active one draws its own components in order,
// then the caret if it belongs here, then its children; a mask on the object clips all of these.
void UiRenderer::drawTree(const GameObject& object, const Space& outer) {
    if (!object.activeSelf()) return;
    Space masked;
    const Space* space = &outer;
    const RectMask* mask = object.getComponent<RectMask>();
    const RectTransform* maskRect = object.getComponent<RectTransform>();
    if (mask && mask->enabled() && maskRect) {
        masked = outer;
        const glm::ivec4 box = pixelBox(maskRect->screenRect());
        // A nested mask can only shrink the clip, never widen what an outer mask allows.
        masked.clip = outer.clipped ? intersect(outer.clip, box) : box;
        masked.clipped = true;
        applyScissor(true, masked.clip);
        space = &masked;
    }
    for (int i = 0; i < object.componentCount(); ++i)
        if (const auto* image = dynamic_cast<const Image*>(object.component(i))) {
            if (image->enabled()) drawImage(*image, *space);
        } else if (const auto* text = dynamic_cast<const Text*>(object.component(i))) {
            if (text->enabled()) drawText(*text, *space);
        }
    // The caret belongs to the focused field's label and is drawn when the walk reaches that
    // label's object, so it gets the same space and clip as the text and lies on top of it.
    if (const InputField* field = InputField::focused(); field && field->caretVisible())
        if (const Text* label = field->textComponent().get(); label && &label->gameObject() == &object)
            drawCaret(*label, *space);
    for (int i = 0; i < object.childCount(); ++i) drawTree(*object.child(i), *space);
    // Puts the outer clip back, or the siblings drawn next would be cut by this object's mask.
    if (space == &masked) applyScissor(outer.clipped, outer.clip);
}

// Draws the image as one quad of four vertices. An empty rectangle, a fully transparent colour or
// an empty fill draws nothing and is not counted.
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
        // At 200 pixels wide and a fill of 0.25, a fill from the right keeps the last 50 pixels
        // and starts at place 0.75. The place stays relative to the full rectangle, so the corners
        // are still rounded where the whole image would have them.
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
    // A rectangle 100 units wide in layout and 250 pixels on screen gives 2.5, so a radius of 8
    // units becomes 20 pixels. A layout without width falls back to 1 to avoid dividing by zero.
    const float unitToPixels = layoutWidth > 0.0f ? full.width() / layoutWidth : 1.0f;
    // Half the shorter side is the largest radius that fits: a 60 by 30 image asking for 40 gets
    // 15 and has fully round ends.
    const float radius =
        std::min(image.cornerRadius() * unitToPixels, 0.5f * std::min(full.width(), full.height()));

    shader_->use();
    shader_->set("uProjection", space.projection);
    shader_->set("uColor", image.color());
    shader_->set("uTexture", 0);
    shader_->set("uAlphaFromRed", 0.0f);
    shader_->set("uRectSize", full.size());
    shader_->set("uCornerRadius", radius);
    // A full circle skips the angle test, as there is nothing to cut away.
    const bool radial = image.fillMethod() == ImageFillMethod::Radial360 && fill < 1.0f;
    shader_->set("uRadial", radial ? 1.0f : 0.0f);
    shader_->set("uFillAmount", fill);
    shader_->set("uFillStart", radialStart(image.fillOrigin()));
    shader_->set("uClockwise", image.fillClockwise() ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.resolveOrWhite(image.sprite()));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes go off for this quad only. They must come back on after the draw, since the
    // mask also blocks later depth writes and depth clears.
    glDepthMask(GL_FALSE);
    const glm::vec4 white(1.0f);
    // The picture spans the whole rectangle; a clipped fill shows only its part of it.
    vertices_ = {
        vertex(drawn.min, localMin, localMin, white, space),
        vertex({drawn.max.x, drawn.min.y}, {localMax.x, localMin.y}, {localMax.x, localMin.y}, white, space),
        vertex({drawn.min.x, drawn.max.y}, {localMin.x, localMax.y}, {localMin.x, localMax.y}, white, space),
        vertex(drawn.max, localMax, localMax, white, space)};
    submit(vertices_, GL_TRIANGLE_STRIP);
    glDepthMask(GL_TRUE);
    ++imagesDrawn_;
}

// An overlay keeps z = 0, inside the -1 to 1 range of its projection. Through a camera the corner
// becomes a world point, which is why that projection also includes the view matrix.
UiRenderer::Vertex UiRenderer::vertex(glm::vec2 pixel, glm::vec2 local, glm::vec2 uv, const glm::vec4& color,
                                      const Space& space) const {
    glm::vec3 position(pixel, 0.0f);
    if (space.camera) position = space.camera->ScreenToWorldPoint(glm::vec3(pixel, space.planeDistance));
    return {{position.x, position.y, position.z, local.x, local.y, uv.x, uv.y, color.r, color.g, color.b,
             color.a}};
}

void UiRenderer::submit(const std::vector<Vertex>& vertices, unsigned mode) {
    if (vertices.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replaces the whole store at every draw, which lets the driver hand out fresh memory instead
    // of waiting for an earlier draw that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

// Tries to build the atlas only once, so a failed font lookup is not repeated for every label in
// every frame. The layout is built over the atlas and exists whenever the atlas does.
bool UiRenderer::hasFont() {
    if (!fontTried_) {
        fontTried_ = true;
        atlas_ = CreateGlyphAtlas(fonts_ ? fonts_ : DefaultFontSource());
        if (atlas_) layout_ = std::make_unique<TextLayout>(*atlas_);
    }
    return atlas_ != nullptr;
}

// Needs an atlas, so hasFont() must have succeeded first. Leaves the texture bound on the active
// unit, which drawText() relies on.
unsigned UiRenderer::atlasTexture() {
    if (!atlasTexture_) {
        glGenTextures(1, &atlasTexture_);
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    if (atlasRevision_ != atlas_->revision()) {
        ++atlasUploads_;
        // Rows go up as stored: the atlas's v = 0 is its first row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The end row is exclusive. In an atlas 512 wide, rows 40 to 44 are sent as 4 rows
        // starting at byte 40 * 512 = 20480, at one byte per pixel.
        const GlyphAtlas::RowSpan rows = atlas_->takeChangedRows();
        const glm::ivec2 size(atlas_->width(), atlas_->height());
        // A changed size needs new storage, because glTexSubImage2D can only write inside the
        // existing one.
        if (size != atlasUploadedSize_) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE,
                         atlas_->pixels().data());
            atlasUploadedSize_ = size;
        } else if (!rows.empty()) {
            // A few new glyphs: their rows only, not the whole bitmap again.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.begin, size.x, rows.end - rows.begin, GL_RED,
                            GL_UNSIGNED_BYTE,
                            atlas_->pixels().data() + static_cast<std::size_t>(rows.begin) * size.x);
        }
        // Back to GL's default, so that other texture uploads are not read with this packing.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        atlasRevision_ = atlas_->revision();
    }
    return atlasTexture_;
}

// Scales the font with the rectangle, as drawImage() does with corners: size 24 in a box laid out
// 200 wide and shown 300 wide becomes 36 pixels.
TextSettings UiRenderer::settingsFor(const Text& text, const UIRect& box) const {
    const RectTransform* rect = text.gameObject().getComponent<RectTransform>();
    const float layoutWidth = rect ? rect->rect().width() : 0.0f;
    const float unitToPixels = layoutWidth > 0.0f ? box.width() / layoutWidth : 1.0f;
    return TextSettings::aligned(text.alignment(), static_cast<float>(text.fontSize()) * unitToPixels);
}

// Places the caret after the end of the text by laying the text out again with the label's
// settings. It is a plain quad in the label's colour, without rounding or radial fill.
void UiRenderer::drawCaret(const Text& text, const Space& space) {
    const RectTransform* rect = text.gameObject().getComponent<RectTransform>();
    if (!rect || !hasFont() || !shader_) return;
    const UIRect box = rect->screenRect();
    if (box.width() <= 0.0f || box.height() <= 0.0f) return;
    const TextSettings settings = settingsFor(text, box);
    // The line's height comes from a letter when nothing is typed yet; the caret then sits where the first
    // letter will.
    const auto* rich = dynamic_cast<const RichText*>(&text);
    const std::string shown = rich ? rich->displayedText() : text.text();
    const LaidOutText laid = layout_->layout(shown.empty() ? std::string_view("M") : std::string_view(shown),
                                             box.size(), settings, text.color());
    const float lineWidth = shown.empty() ? 0.0f : laid.size.x;
    float x = 0.0f;
    // In a box 200 wide with a line of 80, the line ends at 80 when left aligned, at 140 when
    // centred and at 200 when right aligned.
    switch (settings.horizontal) {
    case HorizontalAlign::Left: x = lineWidth; break;
    case HorizontalAlign::Center: x = 0.5f * (box.width() + lineWidth); break;
    case HorizontalAlign::Right: x = box.width(); break;
    }
    const float size = laid.fontSize > 0.0f ? laid.fontSize : settings.fontSize;
    // Never thinner than 2 pixels: size 20 gives 1.6, rounded to 2, and size 50 gives 4.
    const float width = std::max(2.0f, std::round(size * 0.08f));
    // Leaves a gap of a tenth of the font size after the text. At size 40 the caret reaches from
    // 8.8 pixels below the baseline to 34 above it.
    const glm::vec2 lo(box.min.x + std::round(x + 0.1f * size),
                       box.min.y + laid.firstBaseline - 0.22f * size);
    const glm::vec2 hi(lo.x + width, box.min.y + laid.firstBaseline + 0.85f * size);

    shader_->use();
    shader_->set("uProjection", space.projection);
    shader_->set("uColor", text.color());
    shader_->set("uTexture", 0);
    shader_->set("uAlphaFromRed", 0.0f);
    shader_->set("uRectSize", hi - lo);
    shader_->set("uCornerRadius", 0.0f);
    shader_->set("uRadial", 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.resolveOrWhite(""));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const glm::vec4 white(1.0f);
    vertices_ = {vertex(lo, {0, 0}, {0, 0}, white, space), vertex({hi.x, lo.y}, {1, 0}, {1, 0}, white, space),
                 vertex({lo.x, hi.y}, {0, 1}, {0, 1}, white, space),
                 vertex(hi, {1, 1}, {1, 1}, white, space)};
    submit(vertices_, GL_TRIANGLE_STRIP);
    glDepthMask(GL_TRUE);
    ++caretsDrawn_;
}

// Run this before the frame's draws, and again whenever labels move, change or go away: the
// results are keyed by the label's address, and drawText() checks only the atlas size before using
// them. The canvas pointers must not be null.
void UiRenderer::prepareFrame(const std::vector<const Canvas*>& canvases) {
    // Cleared before the early return, so layouts from an earlier frame cannot be drawn.
    prepared_.clear();
    // The faces are looked up by the first label drawn, as without this pass.
    if (!shader_ || !atlas_) return;
    for (const Canvas* canvas : canvases) prepareTree(canvas->gameObject());
    // Sends the glyphs of all prepared labels together, so the draws that follow need no upload
    // unless a label adds more.
    atlasTexture();
}

// Skips the same inactive objects and disabled labels as drawTree(), but ignores masks, so labels
// that end up clipped are laid out too.
void UiRenderer::prepareTree(const GameObject& object) {
    if (!object.activeSelf()) return;
    for (int i = 0; i < object.componentCount(); ++i)
        if (const auto* text = dynamic_cast<const Text*>(object.component(i)); text && text->enabled())
            if (std::optional<PreparedText> laid = layOut(*text)) prepared_.emplace(text, std::move(*laid));
    for (int i = 0; i < object.childCount(); ++i) prepareTree(*object.child(i));
}

// Returns nothing for a label that would show nothing: no text, full transparency, no rectangle,
// no font or an empty box.
std::optional<UiRenderer::PreparedText> UiRenderer::layOut(const Text& text) {
    if (text.text().empty() || text.color().a <= 0.0f) return std::nullopt;
    const RectTransform* rect = text.gameObject().getComponent<RectTransform>();
    if (!rect || !hasFont()) return std::nullopt;
    const UIRect box = rect->screenRect();
    if (box.width() <= 0.0f || box.height() <= 0.0f) return std::nullopt;
    const TextSettings settings = settingsFor(text, box);
    const auto* rich = dynamic_cast<const RichText*>(&text);
    auto lay = [&] {
        return rich ? layout_->layout(rich->runs(), box.size(), settings)
                    : layout_->layout(text.text(), box.size(), settings, text.color());
    };
    LaidOutText laid = lay();
    // New glyphs can grow the atlas mid-layout; the uvs must match the size it ends at.
    if (laid.atlasWidth != atlas_->width() || laid.atlasHeight != atlas_->height()) laid = lay();
    // The glyph quads are relative to the box, so it is kept with them for drawText() to add back.
    return PreparedText{box, std::move(laid)};
}

// Uses the prepared layout only while the atlas still has the size it was made for. Glyph uvs are
// fractions of that size, so if another label has since made the atlas grow, this one is laid out
// afresh.
void UiRenderer::drawText(const Text& text, const Space& space) {
    std::optional<PreparedText> own;
    const PreparedText* prepared = nullptr;
    if (auto it = prepared_.find(&text); it != prepared_.end() &&
                                         it->second.laid.atlasWidth == atlas_->width() &&
                                         it->second.laid.atlasHeight == atlas_->height())
        prepared = &it->second;
    else if ((own = layOut(text)))
        prepared = &*own;
    if (!prepared || prepared->laid.quads.empty()) return;
    const UIRect& box = prepared->box;
    const LaidOutText& laid = prepared->laid;

    vertices_.clear();
    // Two separate triangles per glyph, six vertices, let the whole label go out in one draw; a
    // strip would join neighbouring glyphs.
    vertices_.reserve(laid.quads.size() * 6);
    for (const GlyphQuad& q : laid.quads) {
        const glm::vec2 lo = box.min + q.rect.min, hi = box.min + q.rect.max;
        // The atlas has its first row at v = 0 while screen y goes up, so the lower corners take
        // the bottom v and the upper corners the top v.
        const glm::vec2 uvTop = q.uvTopLeft, uvBottom = q.uvBottomRight;
        const Vertex bl = vertex(lo, {0, 0}, {uvTop.x, uvBottom.y}, q.color, space);
        const Vertex br = vertex({hi.x, lo.y}, {1, 0}, uvBottom, q.color, space);
        const Vertex tl = vertex({lo.x, hi.y}, {0, 1}, uvTop, q.color, space);
        const Vertex tr = vertex(hi, {1, 1}, {uvBottom.x, uvTop.y}, q.color, space);
        vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
    }
    shader_->use();
    shader_->set("uProjection", space.projection);
    // Each glyph brings its colour in its vertices, so the uniform stays white and changes
    // nothing.
    shader_->set("uColor", glm::vec4(1.0f));
    shader_->set("uTexture", 0);
    shader_->set("uAlphaFromRed", 1.0f);
    shader_->set("uCornerRadius", 0.0f);
    shader_->set("uRadial", 0.0f);
    glActiveTexture(GL_TEXTURE0);
    // Has to follow both the layout and the choice of unit 0: it uploads the glyphs the layout may
    // just have added and binds the atlas where the shader samples it.
    atlasTexture();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    submit(vertices_, GL_TRIANGLES);
    glDepthMask(GL_TRUE);
    glyphsDrawn_ += static_cast<long long>(laid.quads.size());
}

} // namespace engine
