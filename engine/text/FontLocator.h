// Finds the interface's font files at run time; they come from the system's packages, never from the
// repository.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The faces found. bold is empty when only a regular face was found (bold text then uses the regular face).
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
};

class FontLocator {
  public:
    // Where to look, in order: an explicit regular font file (the application's environment variable), the
    // usual directory of the DejaVu package, then a scan of a fonts tree for DejaVuSans*.ttf.
    struct Places {
        std::optional<std::filesystem::path> overrideFile{};
        std::filesystem::path packageDirectory = "/usr/share/fonts/truetype/dejavu";
        std::filesystem::path scanRoot = "/usr/share/fonts";
        // Where overrideFile came from, named in the messages (the variable's name).
        std::string overrideSource{};
    };

    // The places on this machine: the default directories, and the file the environment variable named
    // `overrideVariable` gives when it is set and not empty (none is read for an empty name).
    static Places systemPlaces(std::string_view overrideVariable);

    // Nothing, with one error line logged, when no font is found; the game then draws no text.
    static std::optional<FontFiles> find() { return find(Places{}); }
    static std::optional<FontFiles> find(const Places& places);
};

} // namespace engine
