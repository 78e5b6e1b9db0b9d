// The autoplay player's shopping in the menu (--shopper): before it taps PLAY it opens the shop when the
// wallet can pay a price it has seen (or it has not looked yet), buys with coins on both pages while the
// UNLOCK button offers a price the wallet holds, and now and then takes a video unlock of a design marked
// for a video. It reads only what the screen shows (captions, the wallet label, the locks) and reports each
// purchase, with what the wallet label said before and after, so a run can be checked against the save.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
class GameObject;
}

class UIHandler;

namespace autoplay {

// What the shopping of a run came to.
struct ShopTally {
    int coinPurchases = 0;
    long long coinsSpent = 0;
    int videoUnlocks = 0;
    int videosNotAvailable = 0;
    // Every unlock key the purchases reported ("TeethUnlock4"), in order.
    std::vector<std::string> unlockKeys;
    // Purchases whose wallet went down by another amount than the price, or with no design unlocked.
    int faults = 0;
};

class ShopPlayer {
  public:
    // A tap on the object (true while the hand is busy), and whether a new tap may go down now.
    using Tap = std::function<bool(const engine::GameObject&)>;
    using Ready = std::function<bool()>;

    ShopPlayer(std::uint64_t seed, std::ostream& out);

    // A new game scene: the menu will be shopped in again.
    void newScene();
    // In the menu with the play button on screen: true while the shopping has the finger, false once it is
    // done with this visit (PLAY may be tapped).
    bool act(UIHandler& ui, const Tap& tap, const Ready& ready);

    const ShopTally& tally() const { return tally_; }

  private:
    enum class Step { Decide, Opening, Page, Buying, Offer, Watching, Closing, Done };
    struct Page {
        const char* tab;
        const char* panel;
        const char* item;
        const char* unlockPrefix;
        const char* what;
    };

    bool go(Step next);
    bool waitFor(double seconds) const;
    int walletShown(const UIHandler& ui) const;
    std::set<int> lockedItems(const UIHandler& ui, const Page& page) const;
    engine::GameObject* find(const UIHandler& ui, const std::string& path) const;
    void report(const std::string& line);

    engine::Random random_;
    std::ostream& out_;
    ShopTally tally_;
    Step step_ = Step::Decide;
    double stepSince_ = 0.0;
    int page_ = 0;
    int boughtOnPage_ = 0;
    bool videoPlanned_ = false;
    // The lowest price seen on an UNLOCK button, once the shop has been looked at.
    std::optional<int> cheapest_;
    // What the screen showed when the UNLOCK or WATCH button was tapped.
    int walletBefore_ = 0;
    int price_ = 0;
    int videoItem_ = -1;
    bool watchTapped_ = false;
    int offerTries_ = 0;
    std::set<int> lockedBefore_;
};

} // namespace autoplay
