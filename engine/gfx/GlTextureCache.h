// The GPU side of named pictures: library textures uploaded on demand, and the render textures cameras draw.
#pragma once

#include "engine/gfx/GlRenderTarget.h"
#include "engine/gfx/GlTexture.h"

#include "engine/gfx/GlApi.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class TextureLibrary;

class GlTextureCache {
  public:
    // Reads pictures from `library` (the process-wide one by default).
    explicit GlTextureCache(const TextureLibrary* library = nullptr);

    // The GL texture for a name: a render texture of that name first, else the library's picture
    // (uploaded again when its revision moved), else 0. An unknown name is logged once.
    GLuint resolve(std::string_view name);
    // What an empty or unknown name samples.
    GLuint white() const { return white_.id(); }
    GLuint resolveOrWhite(std::string_view name) {
        const GLuint id = name.empty() ? 0 : resolve(name);
        return id ? id : white();
    }

    // What `name` samples as of now: a render texture's content stamp, else the revision of the library
    // picture on the GPU (0 when nothing is uploaded). The same number means the same pixels.
    std::uint64_t contentStamp(std::string_view name) const;

    // The render texture a camera draws into, made or resized to `size`.
    GlRenderTarget& renderTarget(const std::string& name, glm::ivec2 size);
    GlRenderTarget* findRenderTarget(std::string_view name) const;

    // Forgets uploads whose picture left the library.
    void dropStale();
    std::size_t uploadedCount() const { return textures_.size(); }

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    const TextureLibrary* library_;
    GlTexture white_;
    std::unordered_map<std::string, std::unique_ptr<GlTexture>, Hash, std::equal_to<>> textures_;
    std::unordered_map<std::string, std::unique_ptr<GlRenderTarget>, Hash, std::equal_to<>> targets_;
    std::set<std::string, std::less<>> reportedMissing_;
};

} // namespace engine
