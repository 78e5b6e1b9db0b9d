// The game scene's service objects: the ad facade and the ad requests' guide (both kept across scene
// loads by their first copies) and the analytics calls.
#pragma once

#include "engine/scene/Scene.h"

namespace clinic_authoring {

inline constexpr const char* kAdsWrapperObject = "AdsWrapper";
inline constexpr const char* kDeveloperCallingGuideObject = "DeveloperCallingGuide";
inline constexpr const char* kAnalyticsCallsObject = "AnalyticsCalls";

// Three root objects, one behaviour each.
void BuildServiceObjects(engine::Scene& scene);

} // namespace clinic_authoring
