// A coloured picture on a rectangle, optionally filled only in part (bars, radial timers).
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageFillMethod { None, Horizontal, Radial360 };

// Where the filled part starts. Horizontal: Left or Right. Radial: Bottom, Right, Top or Left.
enum class ImageFillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 2 };

class Image : public Cloneable<Image, Graphic> {
  public:
    Image() = default;
    explicit Image(std::string sprite) : sprite_(std::move(sprite)) {}

    // The texture or sprite by name; the renderer resolves it. Empty draws a plain coloured rectangle.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = std::move(name); }

    ImageFillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(ImageFillMethod method) { fillMethod_ = method; }
    // 0 to 1; values outside (and NaN, as 0) are clamped, so meters that overshoot still draw full or empty.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    void setFillOrigin(ImageFillOrigin origin) { fillOrigin_ = static_cast<int>(origin); }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // Rounded corners for panels, in canvas units; 0 draws square corners. The renderer caps it at half the
    // shorter side.
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float radius) { cornerRadius_ = radius > 0.0f ? radius : 0.0f; }

  private:
    std::string sprite_;
    ImageFillMethod fillMethod_ = ImageFillMethod::None;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float cornerRadius_ = 0.0f;
};

} // namespace engine
