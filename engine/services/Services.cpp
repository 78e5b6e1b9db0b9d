// The two process-wide service slots.
#include "engine/services/Services.h"

namespace engine::Services {

namespace {
AdService* gAds = nullptr;
AnalyticsService* gAnalytics = nullptr;
} // namespace

AdService* ads() { return gAds; }
void setAds(AdService* service) { gAds = service; }

AnalyticsService* analytics() { return gAnalytics; }
void setAnalytics(AnalyticsService* service) { gAnalytics = service; }

} // namespace engine::Services
