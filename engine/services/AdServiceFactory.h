// Choosing the ad service at start-up, with the environment switch that tests and scripted runs use.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/services/AdService.h"
#include "engine/services/LocalAdProvider.h"

namespace engine {

// The environment variable read by CreateAdService.
inline constexpr const char* kAdsEnvironmentVariable = "SMILECLINIC_ADS";

// Settings for a value of SMILECLINIC_ADS: unset, "" or "local" the defaults; "fail" always fails;
// "novideo" offers no rewarded video; "fast" loads at once and plays a half-second video.
// Nothing for any other value.
std::optional<LocalAdSettings> LocalAdSettingsFor(std::string_view value);

// The local provider, set up from SMILECLINIC_ADS (an unknown value logs an error and uses the defaults).
std::unique_ptr<AdService> CreateAdService();

} // namespace engine
