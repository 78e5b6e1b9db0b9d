// Storing a shop purchase: what is paid and what it unlocks are written together, so a program that stops
// between them never keeps the coins without the design, or the design without the coins.
#pragma once

#include <string_view>

#include "engine/save/SaveStore.h"

namespace shop {

// The saved keys of one design list.
struct ListKeys {
    std::string_view priceKey;     // coin purchases made so far
    std::string_view unlockPrefix; // + n: design n unlocked
    std::string_view selectedKey;  // the selected design
};

// The wallet after the payment, the purchase counter, the pick unlocked and selected.
void StoreCoinPurchase(engine::SaveStore& store, const ListKeys& keys, int coinsAfter, int purchases,
                       int pick);

} // namespace shop
