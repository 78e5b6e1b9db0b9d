// Authors the ad and analytics objects of the game scene.
#include "scenes/clinic/ServicesAuthoring.h"

#include "screens/AdsWrapper.h"
#include "screens/AnalyticsCalls.h"
#include "screens/DeveloperCallingGuide.h"

namespace clinic_authoring {

void BuildServiceObjects(engine::Scene& scene) {
    scene.createObject(kAdsWrapperObject).addComponent<AdsWrapper>();
    scene.createObject(kDeveloperCallingGuideObject).addComponent<DeveloperCallingGuide>();
    scene.createObject(kAnalyticsCallsObject).addComponent<AnalyticsCalls>();
}

} // namespace clinic_authoring
