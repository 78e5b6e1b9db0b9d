// The screens' panel, label and button helpers.
#include "scenes/clinic/ScreensKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace screens_kit {

// Uses one anchor for both corners, so the rectangle keeps its size whatever the parent's. With
// anchor {0.5, 1} and position {0, -40} it hangs 40 units below the middle of the parent's top
// edge.
Place at(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) { return {anchor, anchor, size, position}; }

engine::GameObject& group(engine::Scene& scene, std::string name, engine::GameObject& parent,
                          const Place& place) {
    return splash_authoring::addUiObject(scene, std::move(name), parent, place);
}

// A radius of 0 gives square corners, and half the side of a square gives a circle.
engine::GameObject& panel(engine::Scene& scene, std::string name, engine::GameObject& parent,
                          const Place& place, const glm::vec4& colour, float cornerRadius) {
    engine::GameObject& object = group(scene, std::move(name), parent, place);
    auto& image = object.addComponent<engine::Image>();
    image.setColor(colour);
    image.setCornerRadius(cornerRadius);
    return object;
}

engine::Text& label(engine::Scene& scene, std::string name, engine::GameObject& parent, const Place& place,
                    std::string text, int fontSize, const glm::vec4& colour) {
    auto& label = group(scene, std::move(name), parent, place).addComponent<engine::Text>(std::move(text));
    label.setFontSize(fontSize);
    label.setColor(colour);
    // Without this a button's caption would take the tap meant for the button beneath it.
    label.setRaycastTarget(false);
    return label;
}

engine::GameObject& button(engine::Scene& scene, std::string name, engine::GameObject& parent,
                           const Place& place, const glm::vec4& colour, std::string caption, int fontSize) {
    // Half the height as radius rounds the ends fully: a button 100 high gets 50.
    engine::GameObject& object = panel(scene, std::move(name), parent, place, colour, place.size.y * 0.5f);
    object.addComponent<engine::Button>();
    label(scene, "Label", object, splash_authoring::stretch(), std::move(caption), fontSize, colour::kWhite);
    return object;
}

void bindClick(engine::GameObject& button, engine::GameObject& target,
               std::initializer_list<const char*> handlers) {
    // The target is held by Ref and the names are added in list order. The object must already
    // have a Button, as those made by button() do.
    auto* clicks = button.getComponent<engine::Button>();
    for (const char* handler : handlers)
        clicks->AddNamedHandler(engine::Ref<engine::GameObject>(&target), handler);
}

// Sets only the animation's pose; whether the object is active stays the caller's business.
engine::PanelAnimation& panelAnimation(engine::GameObject& object, bool startsOpen) {
    auto& animation = object.addComponent<engine::PanelAnimation>();
    animation.startsOpen = startsOpen;
    // The pose is put on at once, so a panel authored inactive already shows its starting state.
    if (startsOpen)
        animation.SetOpened();
    else
        animation.SetClosed();
    return animation;
}

} // namespace screens_kit
