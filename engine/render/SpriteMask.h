// A sprite mask: a sprite whose shape reveals masked sprites under it, with its renderer's enabled flag.
#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <utility>

namespace engine {

class SpriteMask : public Cloneable<SpriteMask> {
  public:
    SpriteMask() = default;
    explicit SpriteMask(std::string sprite) : sprite_(std::move(sprite)) {}

    // The renderer's flag: paint cells are authored with it off and switch it on when touched.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite) { sprite_ = std::move(sprite); }

  private:
    bool enabled_ = true;
    std::string sprite_;
};

} // namespace engine
