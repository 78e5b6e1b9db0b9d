#include "scenes/ClinicScene.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "scenes/SplashAuthoring.h"

namespace ClinicScene {

using namespace splash_authoring;

void Build(engine::Scene& scene, const LevelManager& catalogue) {
    // Until the clinic's objects are authored the scene greets the player on the clinic's wall colour.
    (void)catalogue;
    addCamera(scene, glm::vec4(0.80f, 0.93f, 0.92f, 1.0f));
    engine::GameObject& canvas = addCanvas(scene);
    auto& title = addUiObject(scene, "Title", canvas, centred({640, 120}, {0, 80})).addComponent<engine::Text>("Smile Clinic");
    title.setFontSize(84);
    title.setColor({0.20f, 0.35f, 0.55f, 1.0f});
    auto& note = addUiObject(scene, "Note", canvas, centred({640, 80}, {0, -40}))
                     .addComponent<engine::Text>("The clinic is getting ready...");
    note.setFontSize(36);
    note.setColor({0.25f, 0.45f, 0.50f, 1.0f});
}

} // namespace ClinicScene
