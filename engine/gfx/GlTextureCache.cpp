// Name lookups for every sampler: render textures shadow library pictures of the same name.
#include "engine/gfx/GlTextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

// Turns picture names into GL texture ids from two maps: render targets, and library pictures
// uploaded on first use. Drawing goes through resolve, which refreshes stale uploads; contentStamp
// only reads what is already there, so call it after resolve to get the current picture's stamp.
// Construction uploads the white texel, so a GL context must be current by then.
GlTextureCache::GlTextureCache(const TextureLibrary* library)
    : library_(library ? library : &TextureLibrary::global()) {
    white_.uploadWhite();
}

GLuint GlTextureCache::resolve(std::string_view name) {
    if (GlRenderTarget* target = findRenderTarget(name)) return target->colorTexture();
    const TextureImage* image = library_->find(name);
    if (!image || image->width <= 0 || image->height <= 0) {
        if (reportedMissing_.find(name) == reportedMissing_.end()) {
            reportedMissing_.emplace(name);
            Log::info("texture \"" + std::string(name) + "\" is not in the library yet; drawing white");
        }
        // Zero makes resolveOrWhite fall back to the white texel.
        return 0;
    }
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        it = textures_.emplace(std::string(name), std::make_unique<GlTexture>()).first;
        it->second->upload(*image);
    } else if (it->second->revision() != image->revision) {
        it->second->upload(*image);
    }
    return it->second->id();
}

std::uint64_t GlTextureCache::contentStamp(std::string_view name) const {
    // Looks in the same order as resolve, so the stamp belongs to the texture that resolve
    // returns.
    if (const GlRenderTarget* target = findRenderTarget(name)) return target->contentStamp();
    auto it = textures_.find(name);
    return it == textures_.end() ? 0 : it->second->revision();
}

GlRenderTarget& GlTextureCache::renderTarget(const std::string& name, glm::ivec2 size) {
    auto it = targets_.find(name);
    if (it == targets_.end()) {
        it = targets_.emplace(name, std::make_unique<GlRenderTarget>(size)).first;
    } else {
        // An unchanged size returns early in resize and keeps the picture; a new one reallocates
        // and clears it.
        it->second->resize(size);
    }
    return *it->second;
}

GlRenderTarget* GlTextureCache::findRenderTarget(std::string_view name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? nullptr : it->second.get();
}

void GlTextureCache::dropStale() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (library_->find(it->first))
            ++it;
        else
            it = textures_.erase(it);
    }
}

} // namespace engine
