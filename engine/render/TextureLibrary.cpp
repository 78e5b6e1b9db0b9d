/*
 * Keeps pictures by name and stamps each accepted one with the next number of this library's
 * counter, so a replacement gets a new revision. Pixels may go at put or later, while size and
 * revision stay. Forgetting the pixelless entries makes find() miss them.
 */
#include "engine/render/TextureLibrary.h"

#include "engine/core/Log.h"

namespace engine {

TextureLibrary& TextureLibrary::global() {
    static TextureLibrary library;
    return library;
}

bool TextureLibrary::put(std::string name, TextureImage image) {
    // Four bytes a pixel: 2x3 needs 24.
    const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        Log::error("texture '" + name + "' refused: " + std::to_string(image.width) + "x" +
                   std::to_string(image.height) + " with " + std::to_string(image.rgba.size()) + " bytes");
        return false;
    }
    image.revision = nextRevision_++;
    if (!keepsPixels()) {
        image.rgba.clear();
        image.rgba.shrink_to_fit();
    }
    textures_[std::move(name)] = std::move(image);
    return true;
}

void TextureLibrary::adoptMissing(TextureLibrary&& other) {
    for (auto& [name, image] : other.textures_)
        if (!contains(name)) {
            // The other library counts from 1 too, so its number could repeat one used here.
            image.revision = nextRevision_++;
            textures_[name] = std::move(image);
        }
    other.clear();
}

void TextureLibrary::releasePixels(std::string_view name) {
    // Swapping with an empty vector frees the memory, which clear() need not do.
    if (auto it = textures_.find(name); it != textures_.end())
        std::vector<std::uint8_t>().swap(it->second.rgba);
}

void TextureLibrary::forgetPixelless() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.rgba.empty(); });
}

const TextureImage* TextureLibrary::find(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : &it->second;
}

} // namespace engine
