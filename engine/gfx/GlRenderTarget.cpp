// Framebuffer set-up; the colour texture samples linearly and clamps, as a picture on a material should.
#include "engine/gfx/GlRenderTarget.h"

#include "engine/core/Log.h"
#include "engine/platform/ReadPixels.h"

#include <glm/common.hpp>

#include <atomic>
#include <string>

namespace engine {

namespace {
// One counter for every target: a new target never starts at a stamp an old one had.
std::uint64_t nextStamp() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
} // namespace

// Owns a framebuffer with an RGBA8 colour texture and a combined depth-stencil buffer. The
// constructor creates the three GL names once and allocate gives them storage; resize runs
// allocate again on the same names, so a texture id handed out earlier stays valid. Allocating
// ends with framebuffer 0 bound, so a caller must call bind before drawing.
GlRenderTarget::GlRenderTarget(glm::ivec2 size) : size_(glm::max(size, glm::ivec2(1))) {
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &color_);
    glGenRenderbuffers(1, &depth_);
    allocate();
}

GlRenderTarget::~GlRenderTarget() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
}

void GlRenderTarget::markDrawn() { stamp_ = nextStamp(); }

void GlRenderTarget::allocate() {
    stamp_ = nextStamp();
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    complete_ = status == GL_FRAMEBUFFER_COMPLETE;
    if (!complete_)
        Log::error("render target " + std::to_string(size_.x) + "x" + std::to_string(size_.y) +
                   " is incomplete, status " + std::to_string(status));
    // A fresh target reads as clear black, not as whatever the driver left in the memory.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void GlRenderTarget::resize(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    // Keeps the picture when the size is unchanged, which matters to a caller that passes its size
    // every frame. The comparison follows the raising, so 0x0 equals a 1x1 target.
    if (size == size_) return;
    size_ = size;
    allocate();
}

std::vector<std::uint8_t> GlRenderTarget::readPixels() const {
    // Binds only the read side, so the framebuffer being drawn into stays bound. The read binding
    // ends at 0, not at its former value.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    std::vector<std::uint8_t> out = engine::readPixels(size_.x, size_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return out;
}

} // namespace engine
