// Choosing the ad service at start-up, with the environment switch that tests and scripted runs use.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/AdService.h"
#include "engine/services/LocalAdProvider.h"

namespace engine {

// Settings for a value of the switch: unset, "" or "local" the defaults; "fail" always fails; "novideo"
// offers no rewarded video; "fast" loads at once and plays a half-second video. Nothing for any other value.
std::optional<LocalAdSettings> LocalAdSettingsFor(std::string_view value);

// The local provider, set up from the environment variable named `switchVariable` (the application's, as
// in AppIdentity::adsVariable; none is read for an empty name). An unknown value logs an error and uses
// the defaults; `problem`, when given, receives that line for the player.
std::unique_ptr<AdService> CreateAdService(std::string_view switchVariable, std::string* problem = nullptr);

} // namespace engine
