// The desktop's faces through fontconfig: the chosen family first (the game ships with DejaVu Sans in its
// dependencies), whatever sans face the machine has when that one is missing, and other installed faces for
// the characters it lacks. No font path is written in the code.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/FontSource.h"

namespace engine {

class FontconfigSource : public FontSource {
  public:
    struct Settings {
        // A regular font file that wins over fontconfig's choice; a "Name-Bold.ext" beside it is the bold.
        std::optional<std::filesystem::path> overrideFile{};
        // Where overrideFile came from, named in the messages (the variable's name).
        std::string overrideSource{};
        std::string family = "DejaVu Sans";
    };
    // The override from the environment variable of that name when it is set and not empty (none is read
    // for an empty name).
    static Settings fromEnvironment(std::string_view overrideVariable);

    FontconfigSource();
    explicit FontconfigSource(Settings settings);
    ~FontconfigSource() override;
    FontconfigSource(const FontconfigSource&) = delete;
    FontconfigSource& operator=(const FontconfigSource&) = delete;

    // The files faces() loads: the override when it names a file, else fontconfig's match for the family.
    std::optional<FontFiles> locate();
    std::optional<LoadedFonts> faces() override;
    std::shared_ptr<const Font> fallbackFor(char32_t codepoint, FontFace face) override;

  private:
    std::optional<std::filesystem::path> match(bool bold, std::optional<char32_t> codepoint) const;

    Settings settings_;
    // fontconfig's configuration of its own, freed with the source.
    void* config_ = nullptr;
    std::optional<FontFiles> chosen_;
    // Fallback faces by file, so the characters of one face share it.
    std::map<std::filesystem::path, std::shared_ptr<const Font>> loaded_;
};

} // namespace engine
