// The title splash's wait and hand-over to the game scene.
#include "screens/Splash_Screen.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

void Splash_Screen::onStart() { StartSequence("ScreenLoad", ScreenLoad()); }

engine::Sequence Splash_Screen::ScreenLoad() {
    co_await engine::WaitGame(kShowSeconds);
    engine::Runtime::current().scenes().LoadScene(kGameSceneIndex);
}
