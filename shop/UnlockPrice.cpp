// The next coin price of a shop list and its UNLOCK caption.
#include "shop/UnlockPrice.h"

#include "engine/core/Log.h"

namespace shop {

std::optional<int> NextCoinPrice(int purchases, const std::vector<int>& prices) {
    if (purchases >= kMaxCoinPurchases) return std::nullopt;
    if (purchases < 0 || purchases >= static_cast<int>(prices.size())) {
        engine::Log::error("shop: no price for coin purchase " + std::to_string(purchases) + " of " +
                           std::to_string(prices.size()) + " authored");
        return std::nullopt;
    }
    return prices[static_cast<std::size_t>(purchases)];
}

std::string UnlockCaption(std::optional<int> price) {
    return price ? "UNLOCK $" + std::to_string(*price) : "More Coming Soon";
}

} // namespace shop
