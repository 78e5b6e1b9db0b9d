// Where the game finds the app's ad and analytics services: process-wide, null when the app installed none.
#pragma once

namespace engine {
class AdService;
class AnalyticsService;
} // namespace engine

namespace engine::Services {

// The ad service of this run, or null (callers then do nothing). Not owned: the app owns it and clears
// it before the service goes.
AdService* ads();
void setAds(AdService* service);

// The analytics service of this run, or null (nothing is reported). Not owned, as above.
AnalyticsService* analytics();
void setAnalytics(AnalyticsService* service);

} // namespace engine::Services
