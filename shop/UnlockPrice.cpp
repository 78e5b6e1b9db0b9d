// The next coin price of a shop list and its UNLOCK caption.
#include "shop/UnlockPrice.h"

namespace shop {

std::optional<int> NextCoinPrice(int purchases, const std::vector<int>& prices) {
    if (purchases < 0 || purchases >= kMaxCoinPurchases || purchases >= static_cast<int>(prices.size()))
        return std::nullopt;
    return prices[static_cast<std::size_t>(purchases)];
}

std::string UnlockCaption(std::optional<int> price) {
    return price ? "UNLOCK $" + std::to_string(*price) : "More Coming Soon";
}

} // namespace shop
