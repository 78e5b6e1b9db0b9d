// The scene's named textures as CPU pictures: authored (procedural) content adds them, renderers upload them.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct TextureImage {
    int width = 0;
    int height = 0;
    // RGBA8, rows top to bottom; empty in a process that keeps no pixels (TextureLibrary::keepPixels).
    std::vector<std::uint8_t> rgba;
    // Bumped on every change, so a renderer knows when to upload again.
    std::uint64_t revision = 0;
    bool linearFilter = true;
    bool repeat = false;

    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class TextureLibrary {
  public:
    // The process-wide library (textures outlive scene reloads; content rebuilds them when missing).
    static TextureLibrary& global();

    // Adds or replaces the texture of that name; refuses sizes that do not match their pixels.
    bool put(std::string name, TextureImage image);
    const TextureImage* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    void clear() { textures_.clear(); }
    // Moves in every texture of `other` this library does not have yet (pictures painted elsewhere, on
    // another thread, joining the library the renderer reads).
    void adoptMissing(TextureLibrary&& other);

    // A process that never draws (a headless run) needs only the textures' names and sizes: with false,
    // every library of the process drops the pixels of what is put into it. Set before any painting.
    static void keepPixels(bool keep) { keepPixels_.store(keep); }
    static bool keepsPixels() { return keepPixels_.load(); }
    // A process with one renderer needs a picture's pixels only until its upload: with true, renderers let
    // them go once their context holds the picture (size and revision stay).
    static void releasePixelsOnUpload(bool release) { releaseOnUpload_.store(release); }
    static bool releasesPixelsOnUpload() { return releaseOnUpload_.load(); }
    void releasePixels(std::string_view name);
    // Forgets the textures that were put without their pixels, or let them go, so that they are painted
    // again when wanted.
    void forgetPixelless();

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, TextureImage, Hash, std::equal_to<>> textures_;
    std::uint64_t nextRevision_ = 1;
    static inline std::atomic<bool> keepPixels_{true};
    static inline std::atomic<bool> releaseOnUpload_{false};
};

} // namespace engine
