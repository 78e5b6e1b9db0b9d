// The house ads' words: each one a small tip a player can use in the next level.
#include "app/HouseAdTexts.h"

engine::HouseAdTexts GameHouseAdTexts() {
    engine::HouseAdTexts texts;
    texts.icon = "\u2726"; // a sparkle, as on a clean tooth
    texts.banner = "Tip: slow strokes hurt less!";
    texts.largeTitle = "Clinic tip";
    texts.largeBody = "Finish every marked tooth and the next tool comes up by itself.";
    texts.interstitialTitle = "Smile break!";
    texts.interstitialBody = "Every level fills the reward bar a little. Fill it up for a studio reward!";
    texts.videoTitle = "Bonus video";
    texts.videoBody = "Watch to the end for your reward: coins, a chair or a new smile.";
    return texts;
}
