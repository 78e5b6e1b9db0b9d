// Finds the interface's font files at run time; they come from the system's packages, never from the
// repository.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The faces found. bold is empty when only a regular face was found (bold text then uses the regular face).
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
};

class FontLocator {
  public:
    static constexpr const char* kEnvironmentVariable = "SMILECLINIC_FONT";

    // Where to look, in order: an explicit regular font file (the environment variable), the usual
    // directory of the DejaVu package, then a scan of a fonts tree for DejaVuSans*.ttf.
    struct Places {
        std::optional<std::filesystem::path> overrideFile;
        std::filesystem::path packageDirectory = "/usr/share/fonts/truetype/dejavu";
        std::filesystem::path scanRoot = "/usr/share/fonts";
    };

    // The places on this machine: the default directories and $SMILECLINIC_FONT when set and not empty.
    static Places systemPlaces();

    // Nothing, with one error line logged, when no font is found; the game then draws no text.
    static std::optional<FontFiles> find() { return find(systemPlaces()); }
    static std::optional<FontFiles> find(const Places& places);
};

} // namespace engine
