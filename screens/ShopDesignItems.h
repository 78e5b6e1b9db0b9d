// The design shop's item lists: each item has a "lock" overlay, a "hover" highlight and a selection mark; the
// selection of a design is saved under its list's key. The clinic selection and the shop share them.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

using ShopDesignItems = std::vector<engine::Ref<engine::GameObject>>;

// The item's selection mark, its child number 3, or none.
engine::GameObject* ShopItemMark(engine::GameObject& item);

// Design n becomes the selected item of its list: every selection mark off, the highlight moved from the
// saved design to n, n saved under selectedKey, n's mark on. False (and a log line) when n is no item.
bool SelectShopDesign(const ShopDesignItems& items, std::string_view selectedKey, int designNo);
