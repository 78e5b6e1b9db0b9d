// The game's sound effects by name: each value is the effect's index in the audio manager's authored list.
#pragma once

enum class Sfx : int {
    Scrub = 0,          // the scraper held: played at its first press, its pitch gliding with the erasing
    ScrubMotor = 1,     // with Scrub: the scraper's motor
    PliersGrip = 2,     // the pliers close on a tooth to pull
    TaskChange = 3,     // the next task comes; the pliers reach the change point
    BubblePop = 4,      // not played by the game
    PullCreak = 5,      // every 0.3 s while the pliers pull; switched off when the pain meter fills
    FinalPull = 6,      // with PullCreak once the final push has begun
    Grind = 7,          // scraping or grinding contact
    Filling = 8,        // filling, its pitch gliding
    Brush = 9,          // painting
    BraceSnap = 10,     // a brace fitted
    Drill = 11,         // the grinder pressed
    ResultReveal = 12,  // level complete, with the confetti; the level-failed panel
    LevelComplete = 13, // the level-complete panel opens
    GemChime = 14,      // the gem wand sets a jewel
    ToothDone = 15,     // a tooth finished
    Payout = 16,        // a level-end payment
    Coin = 17,          // each flying coin of the double reward
};

// How many effect sources the audio manager's list holds at least.
inline constexpr int kSfxCount = 18;
