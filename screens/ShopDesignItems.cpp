// Selecting a design in a shop list: the marks and highlights follow the saved selection.
#include "screens/ShopDesignItems.h"

#include <iterator>
#include <string>

#include "content/SavedProgress.h"
#include "engine/core/Log.h"

namespace {

constexpr int kSelectionMarkChild = 3;

void setActive(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

} // namespace

engine::GameObject* ShopItemMark(engine::GameObject& item) {
    return item.childCount() > kSelectionMarkChild ? item.child(kSelectionMarkChild) : nullptr;
}

bool SelectShopDesign(const ShopDesignItems& items, std::string_view selectedKey, int designNo) {
    engine::GameObject* chosen = designNo >= 0 && designNo < std::ssize(items)
                                     ? items[static_cast<std::size_t>(designNo)].get()
                                     : nullptr;
    if (!chosen) {
        engine::Log::error("shop: design " + std::to_string(designNo) + " has no item");
        return false;
    }
    for (const auto& item : items)
        if (item) setActive(ShopItemMark(*item), false);
    engine::SaveStore& save = SavedProgress::store();
    // The saved selection comes from an earlier run; one outside the list has no highlight to clear.
    const int previous = save.GetInt(selectedKey);
    if (previous >= 0 && previous < std::ssize(items) && items[static_cast<std::size_t>(previous)])
        setActive(items[static_cast<std::size_t>(previous)]->findChild("hover"), false);
    save.SetInt(selectedKey, designNo);
    setActive(chosen->findChild("hover"), true);
    setActive(ShopItemMark(*chosen), true);
    return true;
}
