// Colours and pictures of the catalogue's materials, and the catalogue check against the scene's table.
#include "scenes/clinic/ClinicMaterials.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>

#include "content/LevelsData.h"
#include "engine/render/TextureLibrary.h"
#include "scenes/art/ClinicArt.h"
#include "scenes/clinic/MouthStage.h"

namespace clinic_authoring {

namespace {

// Pads to at least two digits: numbered("Face_", 3) gives "Face_03", and 12 gives "12". A larger
// number widens the name instead of losing digits, up to the seven characters the buffer holds
// before snprintf cuts it.
std::string numbered(const char* prefix, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", n);
    return std::string(prefix) + digits;
}

// Takes 0xRRGGBB and scales each byte to 0..1, so the 0xf6 red of the gold design becomes 246 /
// 255, about 0.965. Alpha is fixed at 1; a see-through colour has to be written out as a vec4.
glm::vec4 rgb(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
}

// A tooth design: a base tint and a pattern in a second colour.
enum class Pattern { Plain, Dots, Stripes, Hearts, Bands, Checks, Stars };
struct Design {
    glm::vec4 base;
    glm::vec4 accent;
    Pattern pattern;
};

// A row's position is its design number, which goes into the material and texture names, so
// reordering rows changes the look behind an existing name. Keep the row count equal to
// kToothDesignCount: missing rows would compile as zeroed colours.
const std::array<Design, kToothDesignCount>& designs() {
    static const std::array<Design, kToothDesignCount> table{{
        {rgb(0xfbfaf4), rgb(0xeef3fb), Pattern::Plain},   // pearl white, free
        {rgb(0xf6cf57), rgb(0xfff2b8), Pattern::Stars},   // gold with sparkles
        {rgb(0xffc6dc), rgb(0xff6fa3), Pattern::Hearts},  // candy pink hearts
        {rgb(0xbfe4ff), rgb(0x4aa6ef), Pattern::Stripes}, // sky stripes
        {rgb(0xc9f2d8), rgb(0x42c07a), Pattern::Dots},    // mint dots
        {rgb(0xffffff), rgb(0xff8a5c), Pattern::Bands},   // rainbow bands
        {rgb(0xdfe3ea), rgb(0xffffff), Pattern::Checks},  // silver checks
        {rgb(0xd9c4ff), rgb(0x8e5de6), Pattern::Stars},   // purple sparkle
        {rgb(0x8fe8e0), rgb(0xfff59a), Pattern::Dots},    // lagoon with lemon dots
    }};
    return table;
}

// How much of the accent shows at (u, v), 0..1.
float patternAt(Pattern pattern, float u, float v) {
    // The fmod and integer cell arithmetic below expects u and v in 0..1; negative input would
    // give negative cell positions.
    const float pi = 3.14159265f;
    switch (pattern) {
    case Pattern::Plain: return 0.15f * v;
    case Pattern::Dots: {
        // A 4 x 4 grid with cu and cv measured from the cell's centre. The dot is solid up to
        // distance 0.25, where (0.3 - 0.25) * 20 reaches 1, then fades to nothing at 0.3, which
        // softens its rim.
        const float cu = std::fmod(u * 4.0f, 1.0f) - 0.5f, cv = std::fmod(v * 4.0f, 1.0f) - 0.5f;
        return std::clamp((0.3f - std::sqrt(cu * cu + cv * cv)) * 20.0f, 0.0f, 1.0f);
    }
    // Diagonal stripes, as the value depends only on u + v. They repeat every 1/3 of that sum, and
    // the 0.3 threshold makes the accent stripe narrower than the gap, about 40% of the period.
    case Pattern::Stripes: return std::sin((u + v) * 6.0f * pi) > 0.3f ? 1.0f : 0.0f;
    case Pattern::Hearts: {
        // Nine cells, each stretched so x runs from -1.3 to 1.3 and y from -1.17 to 1.43. The 0.45
        // leaves more room above the origin than below, because the heart's lobes rise higher than
        // its point drops.
        const float x = (std::fmod(u * 3.0f, 1.0f) - 0.5f) * 2.6f,
                    y = (std::fmod(v * 3.0f, 1.0f) - 0.45f) * 2.6f;
        const float a = x * x + y * y - 1.0f;
        // The implicit heart curve (x² + y² - 1)³ - x²y³ is negative inside the outline. At the
        // origin it is -1, so the middle gets the accent; the edge is hard, without blending.
        return a * a * a - x * x * y * y * y < 0.0f ? 1.0f : 0.0f;
    }
    case Pattern::Bands: return 0.0f; // coloured per band below
    case Pattern::Checks: return (static_cast<int>(u * 6.0f) + static_cast<int>(v * 6.0f)) % 2 ? 0.8f : 0.0f;
    case Pattern::Stars: {
        // Each row of stars slides a quarter cell further than the one below, so the stars don't
        // line up in columns.
        const float cu = std::fmod(u * 3.0f + 0.25f * std::floor(v * 3.0f), 1.0f) - 0.5f;
        const float cv = std::fmod(v * 3.0f, 1.0f) - 0.5f;
        // The first term grows quickly away from the two axes and leaves a thin cross; the second
        // shortens the arms. Along an axis the star ends at 1 / 2.2, about 0.45, just inside the
        // half cell, so neighbours never touch.
        const float plus = std::min(std::abs(cu), std::abs(cv)) * 8.0f + std::sqrt(cu * cu + cv * cv) * 2.2f;
        return std::clamp(1.0f - plus, 0.0f, 1.0f);
    }
    }
    return 0.0f;
}

glm::vec4 bandColour(float v) {
    static const std::array<unsigned, 6> bands{0xff8a8a, 0xffc66e, 0xfff08a, 0x9be89a, 0x8fcaff, 0xc9a2ff};
    // v = 0.4 gives 2.4, so band 2; the first colour lies at v = 0. The min keeps v = 1, which
    // would index 6, on the last band.
    return rgb(bands[std::min<std::size_t>(static_cast<std::size_t>(v * bands.size()), bands.size() - 1)]);
}

// The design's picture; faded ones are washed halfway toward white, as a tooth a little worn.
engine::TextureImage designPicture(const Design& d, bool faded) {
    constexpr int size = 64;
    engine::TextureImage image;
    image.width = image.height = size;
    image.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, and v is flipped so row 0 is the top of the picture: for y
            // = 0, v is about 0.992. Without the flip the hearts would stand upside down.
            const float u = (x + 0.5f) / size, v = 1.0f - (y + 0.5f) / size;
            // Bands takes its colours from bandColour and uses neither the accent nor patternAt;
            // 15% of the base stays mixed in.
            glm::vec4 c = d.pattern == Pattern::Bands
                              ? glm::mix(d.base, bandColour(v), 0.85f)
                              : glm::mix(d.base, d.accent, patternAt(d.pattern, u, v));
            if (faded) c = glm::mix(c, glm::vec4(1.0f), 0.5f);
            std::uint8_t* p = image.pixel(x, y);
            // Clamping before the conversion keeps a channel from wrapping around in the 8-bit
            // store; lround picks the nearest level instead of cutting down.
            for (int k = 0; k < 4; ++k)
                p[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
        }
    return image;
}

engine::Material textured(std::string name, glm::vec4 colour, std::string texture) {
    engine::Material m(std::move(name), colour);
    m.texture = std::move(texture);
    return m;
}

void addTaskMaterials(engine::MaterialTable& table) {
    const glm::vec4 enamel(1.0f); // the enamel picture carries the tint
    table.add(textured(kEnamelMaterial, enamel, "Tex_Enamel"));
    table.add(textured("Mat_Bling", rgb(0xeafcff), "Tex_Enamel")); // a cool sparkle white
    table.add(textured("Mat_Braces", enamel, "Tex_Enamel"));
    table.add(textured("Mat_Change", rgb(0xe9dcae), "Tex_Enamel")); // the old yellowed tooth to pull
    table.add(textured("Mat_Color", enamel, "Tex_Enamel"));
    table.add(textured("Mat_Dirt", glm::vec4(1.0f), "Tex_Dirt")); // the plaque picture is the colour
    // The filling sets from clear to opaque: blended while its alpha is below 1, then drawn as a solid tooth
    // with depth, so the set filling shows no seam of its own far side at the edge (it did while forced
    // blended once the cavity shell under it was gone).
    table.add(textured("Mat_Fill", glm::vec4(0.96f, 0.97f, 1.0f, 0.0f), "Tex_Enamel"));
    table.add(textured("Mat_Shape", enamel, "Tex_Enamel"));
    table.add(engine::Material(kPaintMaterial, rgb(0xff7eb6)));
}

} // namespace

std::string ToothDesignMaterialName(int design) { return numbered("TeethDesign_", design); }
std::string FadedToothDesignMaterialName(int design) { return numbered("TeethDesignFaded_", design); }
std::string PaintToothMaterialName(int tooth) { return numbered("PaintTooth_", tooth); }
std::string ToothDesignTextureName(int design) { return numbered("Tex_TeethDesign_", design); }

void AddClinicMaterials(engine::MaterialTable& table) {
    engine::TextureLibrary& textures = engine::TextureLibrary::global();
    addTaskMaterials(table);

    // Paint teeth show their paint camera's picture over the enamel.
    for (int p = 0; p < 12; ++p) {
        engine::Material paint = textured(PaintToothMaterialName(p), glm::vec4(1.0f), "Tex_Enamel");
        // Material p and paint area p are tied together only by this name, so both must use the
        // same tooth index.
        paint.renderTexture = PaintRenderTextureName(p);
        table.add(paint);
    }

    for (int d = 0; d < kToothDesignCount; ++d) {
        // Both variants are generated from the same table row, and each material refers to its
        // picture by name, so the string given to put and to textured must be identical.
        const std::string tex = ToothDesignTextureName(d), fadedTex = numbered("Tex_TeethDesignFaded_", d);
        textures.put(tex, designPicture(designs()[d], false));
        textures.put(fadedTex, designPicture(designs()[d], true));
        table.add(textured(ToothDesignMaterialName(d), glm::vec4(1.0f), tex));
        table.add(textured(FadedToothDesignMaterialName(d), glm::vec4(1.0f), fadedTex));
    }

    art::RegisterFaceTextures();
    for (int i = 0; i < art::kPatientArtCount; ++i) {
        // Material names count from 1 while the art functions count from 0: i = 0 adds "Face_01"
        // with the picture of art 0.
        table.add(textured(numbered("Face_", i + 1), glm::vec4(1.0f), art::FaceTextureName(i)));
        table.add(textured(numbered("Lips_", i + 1), glm::vec4(1.0f), art::LipsTextureName(i)));
    }
}

// Call it once the table is filled. It compares names only, not colours or textures; an empty
// result means every name checked here was found. A missing name used in several places gives one
// line per place, each with its own path.
std::vector<std::string> MissingCatalogueMaterials(const engine::MaterialTable& table,
                                                   const LevelManager& catalogue) {
    std::vector<std::string> lines;
    auto check = [&](const std::string& name, const std::string& path) {
        if (!table.contains(name))
            lines.push_back("scene lacks material '" + name + "' named by the catalogue at " + path);
    };
    auto checkList = [&](const std::vector<std::string>& names, const std::string& path) {
        // The index goes into the path, so a missing third entry is reported at
        // "_materials.materials[2]".
        for (std::size_t i = 0; i < names.size(); ++i) check(names[i], path + "[" + std::to_string(i) + "]");
    };
    checkList(catalogue._materials.materials, "_materials.materials");
    checkList(catalogue._materials.dedicatedTeethMaterialPaint, "_materials.dedicatedTeethMaterialPaint");
    checkList(catalogue._teethDesigns.teethDesigns, "_teethDesigns.teethDesigns");
    checkList(catalogue._teethDesignsFaded.teethDesignsFaded, "_teethDesignsFaded.teethDesignsFaded");
    const auto& characters = catalogue._CharacterData._characters;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string path = "_CharacterData._characters[" + std::to_string(i) + "]";
        check(characters[i].faceMaterial, path + ".faceMaterial");
        check(characters[i].lipsMaterial, path + ".lipsMaterial");
    }
    return lines;
}

} // namespace clinic_authoring
