// Drawing the coin purchase's flashes and its pick among the locked designs.
#include "shop/RandomUnlock.h"

#include "content/SaveKeys.h"

namespace shop {

// Collects the designs still locked, then draws flashes and a pick from them; a count of 1 or less
// yields an empty list.
std::vector<int> LockedDesigns(const engine::SaveStore& store, std::string_view unlockPrefix, int count) {
    std::vector<int> locked;
    for (int n = 1; n < count; ++n)
        if (store.GetInt(SaveKeys::numbered(unlockPrefix, n)) != 1) locked.push_back(n);
    return locked;
}

// Draws with replacement: three candidates take four draws, three for flashes and the last for the
// pick.
RandomUnlock DrawRandomUnlock(const std::vector<int>& candidates, engine::Random& random) {
    RandomUnlock unlock;
    if (candidates.empty()) return unlock;
    const int count = static_cast<int>(candidates.size());
    for (int i = 0; i < count; ++i)
        unlock.flashes.push_back(candidates[static_cast<std::size_t>(random.below(count))]);
    unlock.pick = candidates[static_cast<std::size_t>(random.below(count))];
    return unlock;
}

} // namespace shop
