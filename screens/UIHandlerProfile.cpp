// The player profile's side of the screen controller: the registration check at start-up, the name popup,
// the profile page, and the main menu's entry animation once the name is known.
#include "content/SavedProgress.h"
#include "engine/core/Log.h"
#include "engine/tween/PanelAnimation.h"
#include "screens/UIHandler.h"
#include "shop/PlayerName.h"
#include "shop/editprofile.h"

namespace {

constexpr float kMenuAfterName = 1.2f;

} // namespace

void UIHandler::CheckIfUserIsRegistered() {
    if (SavedProgress::store().HasKey(UserName)) {
        engine::Log::info("UIHandler: profile check: named, the menu comes in");
        if (InputNamePopup) InputNamePopup->setActive(false);
        starting_UI_move();
        return;
    }
    // The menu's elements wait for the name.
    engine::Log::info("UIHandler: profile check: no name yet, the name popup opens");
    if (InputNamePopup) InputNamePopup->setActive(true);
}

void UIHandler::yhChala() {
    Invoke("starting_UI_move", kMenuAfterName, [this] { starting_UI_move(); });
}

void UIHandler::starting_UI_move() {
    // Each play switches an element between in and out: only those still out come in, so a name changed
    // later from the profile page does not send the menu away.
    for (const auto& element : mm_ui) {
        engine::PanelAnimation* animation =
            element ? element->getComponent<engine::PanelAnimation>() : nullptr;
        if (animation && !animation->isOpen()) animation->Play();
    }
}

void UIHandler::DoneName() {
    const engine::RichText* typed = _txtNAme ? _txtNAme->getComponent<engine::RichText>() : nullptr;
    SavedProgress::store().SetString(UserName,
                                     PlayerName::Clean(typed ? typed->displayedText() : "", "UIHandler"));
}

void UIHandler::OpenEditProfile() {
    if (InputNamePopup) InputNamePopup->setActive(true);
}

void UIHandler::OpenProfile() {
    if (click) click->Play();
    if (!_goProfilePanel) return;
    _goProfilePanel->setActive(true);
    if (auto* page = _goProfilePanel->getComponent<editprofile>()) page->SetDesignationAccordingly();
}

void UIHandler::CloseProfile() {
    if (click) click->Play();
    if (_goProfilePanel) _goProfilePanel->setActive(false);
}
