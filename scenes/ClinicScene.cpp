// Authors the game scene: the materials, the clinic with its chairs, patients, cameras and lights, the
// close-up face and mouth stage, and the game manager wired to them.
#include "scenes/ClinicScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIEventSystem.h"
#include "flow/DevShortcuts.h"
#include "flow/GameManager.h"
#include "flow/PlayCamera.h"
#include "scenes/clinic/AudioAuthoring.h"
#include "scenes/clinic/CamerasAuthoring.h"
#include "scenes/clinic/ClinicMaterials.h"
#include "scenes/clinic/FaceAuthoring.h"
#include "scenes/clinic/MouthStage.h"
#include "scenes/clinic/PatientsAuthoring.h"
#include "scenes/clinic/RoomAuthoring.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "scenes/clinic/ServicesAuthoring.h"
#include "scenes/clinic/StudioDecorations.h"
#include "scenes/clinic/TeethShineAuthoring.h"

namespace ClinicScene {

using namespace clinic_authoring;

namespace {

// The close-up face's mouth opening is stretched round the stage's lips and flattened so the nose stays
// above the camera's line of sight.
constexpr glm::vec3 kCloseUpFaceScale{6.4f, 6.0f, 3.0f};
constexpr glm::vec3 kCloseUpFaceOffset{0.0f, 3.2f, -0.1f};

} // namespace

void Build(engine::Scene& scene, const LevelManager& catalogue) {
    engine::GameObject& materials = scene.createObject("Materials");
    auto& library = materials.addComponent<engine::MaterialLibrary>();
    AddClinicMaterials(library.table);
    for (const std::string& line : MissingCatalogueMaterials(library.table, catalogue))
        engine::Log::error(line);

    // The screen controller comes first: the game manager reads its instance when it is created.
    BuildServiceObjects(scene);
    UIHandler& screens = BuildScreens(scene, catalogue);
    engine::GameObject& audio = BuildAudioManager(scene, nullptr);
    // The button click plays straight from its source, outside the manager's switches.
    if (engine::GameObject* click = audio.findChild(audio_authoring::kClickName))
        screens.click = click->getComponent<engine::AudioSource>();
    // Routes the pointer and touch to the buttons, scroll views and input fields of every canvas.
    scene.createObject("EventSystem").addComponent<engine::UIEventSystem>();

    engine::GameObject& clinic = scene.createObject("Clinic");
    const ClinicRoomParts room = BuildClinicRoom(scene, clinic, library);
    const ClinicViewParts clinicView = BuildClinicView(scene, clinic);
    const PatientParts patients = BuildPatients(scene, clinic, library, catalogue);

    engine::GameObject& closeUp = scene.createObject("GamePlay");
    const GamePlayViewParts playView = BuildGamePlayView(scene, closeUp);
    const CloseUpFaceParts face = BuildCloseUpFace(
        scene, closeUp, library, MouthStageLayout::kStagePosition + kCloseUpFaceOffset, kCloseUpFaceScale);
    const MouthStageParts mouth = BuildMouthStage(scene, closeUp, catalogue);
    playView.gamePlayCam->getComponent<PlayCamera>()->faceView = face.faceViewCam;
    (void)room; // the chairs are listed by the shop's chair objects when the screens are authored
    BuildStudioDecorations(scene, clinic, library, screens);
    BuildTeethShine(scene, mouth, screens);

    engine::GameObject& managerObject = scene.createObject("GameManager");
    auto& gm = managerObject.addComponent<GameManager>();
    gm.levelManager = &catalogue;
    gm.characterManager = patients.characterManager;
    gm.tools = mouth.tools;
    gm.teethPositions.assign(mouth.teethPositions.begin(), mouth.teethPositions.end());
    gm.renderTeethRef = mouth.renderTeethRef;
    gm.toolParent = mouth.toolParent;
    gm.face = face.face;
    gm.lips = face.lips;
    gm.Moustache = face.decorations[0];
    gm.BigBeard = face.decorations[1];
    gm.BlueMoustache = face.decorations[2];
    gm.GreyBeard = face.decorations[3];
    gm.ChinSpot = face.decorations[4];
    gm.brownMoustache = face.decorations[5];
    gm.colorMAt = library.instantiate(kPaintMaterial);
    gm.ClinicCam = clinicView.clinicCam;
    gm.clinicFadeCam = clinicView.clinicFadeCam;
    gm.menuDirectionalLight = clinicView.menuLight;
    gm.GamePlayCam = playView.gamePlayCam;
    gm.gamePlayDirectionalLight = playView.gamePlayLight;
    ConnectScreens(screens, gm);
    managerObject.addComponent<DevShortcuts>();
}

} // namespace ClinicScene
