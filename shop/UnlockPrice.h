// The price of a shop list's next coin purchase and the caption its UNLOCK button shows for it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shop {

// Each list sells at most this many designs for coins, at its first eight prices.
inline constexpr int kMaxCoinPurchases = 8;

// The price of the next coin purchase after `purchases` of them, or none when the list sells no more for
// coins: eight made, the authored prices end early, or a negative count (a damaged save) that has none.
std::optional<int> NextCoinPrice(int purchases, const std::vector<int>& prices);

// "UNLOCK $" and the price in decimal digits, or "More Coming Soon" when nothing is for sale.
std::string UnlockCaption(std::optional<int> price);

} // namespace shop
