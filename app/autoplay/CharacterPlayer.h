// The autoplay player's patient picks (--shopper): before it taps PLAY it now and then opens the menu's
// character screen, buys a locked patient whose price the wallet holds, watches a video for a locked video
// patient or picks an owned one, and goes back. The list is dragged to the patient wanted, as a finger
// would. Each change is checked against the screen (the wallet label down by exactly the price, the patient's
// lock gone, its frame on), and after the next scene load the patient in the chair must be the one chosen.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
class GameObject;
class VirtualTouch;
} // namespace engine

class CharacterSelection;
class UIHandler;

namespace autoplay {

// What the patient picks of a run came to.
struct PatientTally {
    int coinPurchases = 0;
    long long coinsSpent = 0;
    int videoUnlocks = 0;
    int videosNotAvailable = 0;
    int picks = 0;
    // Loads after a pick whose chair showed the patient chosen, and those that did not.
    int seatedAsChosen = 0;
    // Every unlock key reported ("Character_12"), in order.
    std::vector<std::string> unlockKeys;
    int faults = 0;
};

class CharacterPlayer {
  public:
    using Tap = std::function<bool(const engine::GameObject&)>;
    using Ready = std::function<bool()>;

    CharacterPlayer(std::uint64_t seed, std::ostream& out);

    // A new game scene: the chair is looked at once, and the menu visited again.
    void newScene();
    // In the menu (or on the character screen) before PLAY: true while the picks have the finger, false
    // once this visit is done.
    bool act(UIHandler& ui, engine::VirtualTouch& finger, const Tap& tap, const Ready& ready);

    const PatientTally& tally() const { return tally_; }

  private:
    enum class Step { Decide, Opening, Choose, Dragging, Press, Buying, Watching, Picked, Closing, Done };
    struct Entry {
        int number = 0;
        bool locked = false;
        bool video = false;
        std::optional<int> price;
    };

    bool go(Step next);
    bool waitFor(double seconds) const;
    std::vector<Entry> entries(const CharacterSelection& list) const;
    // Drags the list until entry `number` is well inside its window; true while the finger is busy.
    bool bringIntoView(const CharacterSelection& list, engine::VirtualTouch& finger);
    void checkChair();
    void report(const std::string& line);

    engine::Random random_;
    std::ostream& out_;
    PatientTally tally_;
    Step step_ = Step::Decide;
    double stepSince_ = 0.0;
    int target_ = 0;
    enum class Plan { Buy, Video, Pick } plan_ = Plan::Pick;
    int price_ = 0;
    int walletBefore_ = 0;
    int drags_ = 0;
    int dragFrame_ = 0;
    float dragPixels_ = 0.0f;
    float contentBefore_ = 0.0f;
    bool watchTapped_ = false;
    // The patient chosen on the last visit, to be seen in the chair after the next load.
    std::optional<int> chosen_;
    bool chairChecked_ = true;
};

} // namespace autoplay
