// The design shop's list refreshes and unlocks, the offer of a design for a rewarded video, the profile check
// and the new-tool announcement's close.
#include <iterator>

#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "engine/core/Log.h"
#include "screens/ShopDesignItems.h"
#include "screens/UIHandler.h"

namespace {

void setActive(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

// Design n of a list unlocked for good and selected, its lock gone. Design 0 is free and has no key.
bool unlockAndSelect(const ShopDesignItems& items, std::string_view unlockPrefix,
                     std::string_view selectedKey, int designNo) {
    // The selection and the unlock reach the file together or not at all.
    engine::SaveStore::Batch unlock(SavedProgress::store());
    if (!SelectShopDesign(items, selectedKey, designNo)) return false;
    if (designNo > 0) SavedProgress::store().SetInt(SaveKeys::numbered(unlockPrefix, designNo), 1);
    setActive(items[static_cast<std::size_t>(designNo)]->findChild("lock"), false);
    return true;
}

} // namespace

// behaviour comes with the design shop
void UIHandler::UpdateShopTeethDesign() {}

// behaviour comes with the design shop
void UIHandler::UpdateShopChairDesign() {}

// Called by the video reward and by the clinic selection for an unlocked design from 2 up. The
// rewarded-video popup it also closes comes with that popup.
void UIHandler::TeethRewardedComplete(int teethNo) {
    if (unlockAndSelect(teethDesignsShop, SaveKeys::TeethUnlockPrefix, SaveKeys::TeethDesign, teethNo))
        setActive(TeethUnlockDisabledBtn.get(), false);
    enumType = myEnumtype::none;
}

// As the tooth designs, and the clinic shows the chosen chair alone; the chair UNLOCK overlay stays.
void UIHandler::ChairRewardedComplete(int designNo) {
    if (unlockAndSelect(ChairDesignsShop, SaveKeys::ChairUnlockPrefix, SaveKeys::ChairDesign, designNo)) {
        for (const auto& chair : chairopen) setActive(chair.get(), false);
        if (designNo < std::ssize(chairopen))
            setActive(chairopen[static_cast<std::size_t>(designNo)].get(), true);
    }
    enumType = myEnumtype::none;
}

// behaviour comes with the rewarded-video popup
void UIHandler::OpenCharacterByRewardedVideo(int) {}

// behaviour comes with the player profile
void UIHandler::CheckIfUserIsRegistered() { engine::Log::info("UIHandler: profile check"); }

void UIHandler::NewToolClosed() {
    if (click) click->Play();
    camera_Tool->setActive(false);
    isNewtool = false;
    mycanvas->setRenderMode(engine::CanvasRenderMode::Overlay);
    newTool_panel->setActive(false);
}
