// A material as a renderer holds it: a name, an RGBA colour and the names of the pictures it shows.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <utility>

namespace engine {

// Plain data, copied freely: every renderer keeps its own copies, so editing one leaves the others alone.
struct Material {
    Material() = default;
    explicit Material(std::string name_, glm::vec4 color_ = glm::vec4(1.0f))
        : name(std::move(name_)), color(color_) {}

    std::string name;
    glm::vec4 color{1.0f};
    // Name of a texture in the content, or empty for none.
    std::string texture;
    // Name of a render texture (a camera's picture) shown instead of or over the texture; empty for none.
    std::string renderTexture;
    // Set for materials authored as blended even while fully opaque (a filling that starts at alpha 1).
    bool forceTransparent = false;

    // Drawn blended: authored so, or the colour is see-through right now.
    bool transparent() const { return forceTransparent || color.a < 1.0f; }
    bool hasTexture() const { return !texture.empty(); }
    bool hasRenderTexture() const { return !renderTexture.empty(); }

    // Loud magenta, so content that names a material nobody defined shows at a glance.
    static Material missing(std::string name);
    static constexpr glm::vec4 kMissingColor{1.0f, 0.0f, 1.0f, 1.0f};

    bool operator==(const Material&) const = default;
};

} // namespace engine
