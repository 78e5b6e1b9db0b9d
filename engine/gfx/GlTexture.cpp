// Texture upload with the picture's own filter and wrap settings.
#include "engine/gfx/GlTexture.h"

#include "engine/render/TextureLibrary.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Owns one GL texture name and fills it from a library picture or with a single white texel.
// Either upload replaces both the storage and the sampling settings and records a revision, which
// the texture cache compares with the picture's to decide on a new upload. Uploads bind to
// whichever texture unit is active; bind selects the unit itself.
GlTexture::GlTexture() { glGenTextures(1, &id_); }

GlTexture::~GlTexture() { glDeleteTextures(1, &id_); }

void GlTexture::upload(const TextureImage& image) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(image.rgba.size());
    // Row y lands in row height - 1 - y: with 4 rows, row 0 goes to 3 and row 1 to 2. rgba must
    // hold width * height * 4 bytes.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                    flipped.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * rowBytes));
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    // Back to GL's default, so other uploads do not inherit the changed alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GLint filter = image.linearFilter ? GL_LINEAR : GL_NEAREST;
    // No mipmaps are made, so the default mipmapping filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = image.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    revision_ = image.revision;
}

void GlTexture::uploadWhite() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    revision_ = 0;
}

void GlTexture::bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

} // namespace engine
