// Writing a purchase's keys as one transaction.
#include "shop/CoinPurchase.h"

#include "content/SaveKeys.h"

namespace shop {

// Groups the wallet, purchase count, unlock and selection in one batch; `together` must stay a
// named local to last until the function returns.
void StoreCoinPurchase(engine::SaveStore& store, const ListKeys& keys, int coinsAfter, int purchases,
                       int pick) {
    const engine::SaveStore::Batch together(store);
    store.SetInt(SaveKeys::coins, coinsAfter);
    store.SetInt(keys.priceKey, purchases);
    store.SetInt(SaveKeys::numbered(keys.unlockPrefix, pick), 1);
    store.SetInt(keys.selectedKey, pick);
}

} // namespace shop
