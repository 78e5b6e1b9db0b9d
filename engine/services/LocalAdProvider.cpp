// The local provider's loading, covering and countdown rules, all on real time.
#include "engine/services/LocalAdProvider.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/sequence/Timers.h"

namespace engine {

namespace {
// No clock reading reaches infinity, so an ad with this ready time counts as not loaded until
// closing or finishing it sets a real one.
constexpr double kNever = std::numeric_limits<double>::infinity();
double now() { return Time::realtimeSinceStartup(); }
} // namespace

// Both kinds begin loading on construction: with a load time of 2 seconds, neither is ready during
// the first 2.
LocalAdProvider::LocalAdProvider(LocalAdSettings settings)
    : settings_(settings), interstitialReadyAt_(now() + settings.loadSeconds),
      videoReadyAt_(now() + settings.loadSeconds) {}

LocalAdProvider::~LocalAdProvider() {
    // The delayed calls see this provider's life token die anyway; cancelling frees them at once.
    if (Runtime* runtime = Runtime::currentOrNull()) runtime->timers().cancelOwner(this);
}

void LocalAdProvider::later(double seconds, Callback call) {
    if (!Runtime::currentOrNull()) {
        // Without a frame loop there is no later frame: deliver now rather than never.
        Log::error("ad service used without a runtime; its callback runs at once");
        call();
        return;
    }
    // Passing this provider as owner drops the call if the provider is destroyed first.
    CallAfterRealSeconds(seconds, std::move(call), this);
}

void LocalAdProvider::failLater(Callback onFailed) {
    // Even a delay of 0 waits for a later frame, so the caller's code finishes before its callback
    // runs. The check is needed because calling an empty std::function throws.
    later(0, [onFailed = std::move(onFailed)] {
        if (onFailed) onFailed();
    });
}

void LocalAdProvider::ShowInterstitial() {
    if (interstitialShowing_) return;
    if (videoPlaying_) {
        Log::info("interstitial skipped: a rewarded video covers the screen");
        return;
    }
    if (!isInterstitialLoaded()) {
        Log::info("interstitial skipped: none loaded");
        return;
    }
    interstitialShowing_ = true;
    // Loading the next one starts on closing, not on showing.
    interstitialReadyAt_ = kNever;
    Log::info("interstitial shown");
}

void LocalAdProvider::CloseInterstitial() {
    if (!interstitialShowing_) return;
    interstitialShowing_ = false;
    interstitialReadyAt_ = now() + settings_.loadSeconds;
    Log::info("interstitial closed");
}

bool LocalAdProvider::isInterstitialLoaded() const {
    return !settings_.alwaysFail && !interstitialShowing_ && now() >= interstitialReadyAt_;
}

bool LocalAdProvider::isRewardedVideoReady() const {
    return settings_.hasVideo && !settings_.alwaysFail && !videoPlaying_ && now() >= videoReadyAt_;
}

void LocalAdProvider::ShowRewardedVideo(Callback onCompleted, Callback onFailed) {
    if (videoPlaying_ || interstitialShowing_) {
        Log::error("rewarded video refused: another full-screen ad is showing");
        // Only the new request fails; a video already playing keeps its own callbacks.
        failLater(std::move(onFailed));
        return;
    }
    if (!isRewardedVideoReady()) {
        Log::info(settings_.alwaysFail || !settings_.hasVideo ? "rewarded video failed: no video"
                                                              : "rewarded video failed: not loaded yet");
        failLater(std::move(onFailed));
        return;
    }
    videoPlaying_ = true;
    videoReadyAt_ = kNever;
    // Serves the countdown; the delayed call below is what ends the video.
    videoEndsAt_ = now() + settings_.rewardedSeconds;
    onCompleted_ = std::move(onCompleted);
    onFailed_ = std::move(onFailed);
    // Ties the delayed call to this play. If video 1 is closed early and video 2 started, the call
    // left over from video 1 still carries 1, no longer matches, and cannot complete video 2.
    const std::uint64_t play = ++play_;
    Log::info("rewarded video playing");
    // Comes last because without a runtime later() finishes the video at once, and finishVideo()
    // needs the state set above.
    later(settings_.rewardedSeconds, [this, play] { finishVideo(play); });
}

void LocalAdProvider::finishVideo(std::uint64_t play) {
    if (!videoPlaying_ || play != play_) return;
    videoPlaying_ = false;
    videoReadyAt_ = now() + settings_.loadSeconds;
    // Take both callbacks out first: the one that runs may start the next video.
    Callback completed = std::move(onCompleted_);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly. The failure
    // callback is dropped unrun, which keeps it to one outcome per video.
    onCompleted_ = nullptr;
    onFailed_ = nullptr;
    Log::info("rewarded video completed");
    if (completed) completed();
}

void LocalAdProvider::CloseRewardedVideo() {
    if (!videoPlaying_) return;
    // Makes the delayed finishVideo() still waiting for this play do nothing.
    videoPlaying_ = false;
    videoReadyAt_ = now() + settings_.loadSeconds;
    Callback failed = std::move(onFailed_);
    onCompleted_ = nullptr;
    onFailed_ = nullptr;
    Log::info("rewarded video closed early");
    // Goes through the timer like the other failures, so the callback does not run inside the
    // closing call.
    failLater(std::move(failed));
}

double LocalAdProvider::rewardedSecondsLeft() const {
    if (!videoPlaying_) return 0;
    // The end may have passed while the finishing call waits for its frame: an end at 100.0 read
    // at 100.01 gives 0, not a negative time.
    return std::max(0.0, videoEndsAt_ - now());
}

} // namespace engine
