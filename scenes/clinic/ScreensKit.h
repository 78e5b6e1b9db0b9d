// The game screens' look: a soft palette and helpers for rounded panels, labels and buttons on a canvas.
#pragma once

#include <initializer_list>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/HouseAdLayout.h"
#include "engine/tween/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "scenes/SplashAuthoring.h"

namespace screens_kit {

using splash_authoring::Place;

// Soft, friendly colours: cream cards on a dimmed room, mint, sky, coral and sun accents, ink text.
namespace colour {
inline constexpr glm::vec4 kCard{1.0f, 0.985f, 0.955f, 1.0f};
inline constexpr glm::vec4 kCardShade{0.93f, 0.90f, 0.86f, 1.0f};
inline constexpr glm::vec4 kMint{0.47f, 0.83f, 0.73f, 1.0f};
inline constexpr glm::vec4 kSky{0.45f, 0.70f, 0.95f, 1.0f};
inline constexpr glm::vec4 kCoral{0.97f, 0.52f, 0.50f, 1.0f};
inline constexpr glm::vec4 kSun{1.0f, 0.80f, 0.30f, 1.0f};
inline constexpr glm::vec4 kLilac{0.72f, 0.62f, 0.93f, 1.0f};
inline constexpr glm::vec4 kInk{0.20f, 0.24f, 0.34f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kDim{0.08f, 0.10f, 0.18f, 0.55f};
inline constexpr glm::vec4 kTrack{0.86f, 0.88f, 0.92f, 1.0f};
} // namespace colour

// Buttons stay this far above the bottom edge: the banner strip and a margin.
inline constexpr float kBannerClearance = engine::house_ad::kBannerHeight + 20.0f;

Place at(glm::vec2 anchor, glm::vec2 size, glm::vec2 position);

// A container rectangle with nothing drawn.
engine::GameObject& group(engine::Scene& scene, std::string name, engine::GameObject& parent,
                          const Place& place);
// A filled rectangle with rounded corners.
engine::GameObject& panel(engine::Scene& scene, std::string name, engine::GameObject& parent,
                          const Place& place, const glm::vec4& colour, float cornerRadius);
// A text label that lets taps through to what is under it.
engine::Text& label(engine::Scene& scene, std::string name, engine::GameObject& parent, const Place& place,
                    std::string text, int fontSize, const glm::vec4& colour = colour::kInk);
// A rounded button with a centred caption in the child "Label".
engine::GameObject& button(engine::Scene& scene, std::string name, engine::GameObject& parent,
                           const Place& place, const glm::vec4& colour, std::string caption,
                           int fontSize = 40);
// A click of the button calls these named handlers of the target, in order.
void bindClick(engine::GameObject& button, engine::GameObject& target,
               std::initializer_list<const char*> handlers);
// The open/close animation of a panel or button, opened or closed from the start.
engine::PanelAnimation& panelAnimation(engine::GameObject& object, bool startsOpen);

} // namespace screens_kit
