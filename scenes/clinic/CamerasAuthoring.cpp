// Authors the cameras and lights of the clinic view and the close-up view.
#include "scenes/clinic/CamerasAuthoring.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/tween/TweenPosition.h"
#include "flow/PlayCamera.h"
#include "scenes/art/ToolArt.h"
#include "scenes/clinic/MouthStage.h"

namespace clinic_authoring {

namespace {

constexpr glm::vec4 kClinicBackground{0.80f, 0.93f, 0.92f, 1.0f};

engine::GameObject& addLight(engine::Scene& scene, engine::GameObject& parent, const char* name,
                             glm::vec3 travel, glm::vec3 colour, float intensity) {
    engine::GameObject& o = scene.createObject(name, &parent);
    o.transform().setRotation(LookRotation(travel));
    auto& light = o.addComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = colour;
    light.intensity = intensity;
    return o;
}

// The clinic camera's "State": 0 while the rig faces the front, 2 and 3 at the band's two edges. The states
// pose nothing yet; they are where the camera's own swing clips go.
engine::AnimatorGraph CameraStateGraph() {
    engine::AnimatorGraph g;
    g.parameters = {{"State", engine::AnimatorParameterType::Int, 0}};
    g.states = {{"Front", {}, nullptr, 0.25f, 1.0f},
                {"HighEdge", {}, nullptr, 0.25f, 1.0f},
                {"LowEdge", {}, nullptr, 0.25f, 1.0f}};
    auto onState = [](const char* to, int value) {
        return engine::AnimatorTransition{
            "", to, {{"State", engine::AnimatorConditionMode::Equals, value}}, false, 0, -1, false};
    };
    g.transitions = {onState("Front", 0), onState("HighEdge", 2), onState("LowEdge", 3)};
    g.defaultState = "Front";
    return g;
}

// The level's start and end reactions: each trigger enters its state. They pose nothing yet.
engine::AnimatorGraph ReactionsGraph() {
    engine::AnimatorGraph g;
    const char* triggers[] = {"Entered", "Complete", "Fail"};
    g.states.push_back({"Idle", {}, nullptr, 0.25f, 1.0f});
    for (const char* trigger : triggers) {
        g.parameters.push_back({trigger, engine::AnimatorParameterType::Trigger, 0});
        g.states.push_back({trigger, {}, nullptr, 0.25f, 1.0f});
        g.transitions.push_back(
            {"", trigger, {{trigger, engine::AnimatorConditionMode::If, 0}}, false, 0, -1, true});
    }
    g.defaultState = "Idle";
    return g;
}

engine::GameObject& orientation(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                float yaw) {
    engine::GameObject& o = scene.createObject(name, &parent);
    o.transform().setEulerAngles({0.0f, yaw, 0.0f});
    return o;
}

} // namespace

glm::quat LookRotation(const glm::vec3& direction) {
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

ClinicViewParts BuildClinicView(engine::Scene& scene, engine::GameObject& parent) {
    ClinicViewParts parts;
    const glm::quat look = LookRotation(kClinicCamLookAt - kClinicCamMenuPosition);

    // The fade camera draws only the clinic's backdrop, under the clinic camera.
    engine::GameObject& fade = scene.createObject("ClinicFadeCam", &parent);
    fade.transform().setPosition(kClinicCamMenuPosition);
    fade.transform().setRotation(look);
    auto& fadeCamera = fade.addComponent<engine::Camera>();
    fadeCamera.fieldOfView = 62.0f;
    fadeCamera.depth = -1.0f;
    fadeCamera.cullingMask = 0;
    fadeCamera.backgroundColor = kClinicBackground;
    parts.clinicFadeCam = fade;

    // The rig sits on the chair while it turns, so the camera under it swings round the patient.
    engine::GameObject& mount = scene.createObject("ClinicCamMount", &parent);
    mount.transform().setLocalPosition(kClinicCamMountPosition);
    engine::GameObject& rigObject = scene.createObject("ClinicCamRig", &mount);
    rigObject.transform().setLocalPosition(-kClinicCamMountPosition);
    auto& rig = rigObject.addComponent<CameraRotate>();
    rig.from = orientation(scene, mount, "ClinicCamFrom", kClinicCamFromYaw);
    rig.to = orientation(scene, mount, "ClinicCamTo", kClinicCamToYaw);
    parts.cameraRig = rig;

    engine::GameObject& cam = scene.createObject("ClinicCam", &rigObject);
    cam.setTag("MainCamera");
    cam.transform().setPosition(kClinicCamMenuPosition);
    cam.transform().setRotation(look);
    auto& camera = cam.addComponent<engine::Camera>();
    camera.fieldOfView = 62.0f;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 40.0f;
    camera.backgroundColor = kClinicBackground;
    // The move toward the patient: played forward at play start and reversed back to the menu.
    auto& move = cam.addComponent<engine::TweenPosition>();
    move.from = kClinicCamMenuPosition;
    move.to = kClinicCamPatientPosition;
    move.duration = kClinicCamMoveSeconds;
    move.easing = engine::EaseType::InOutQuad;
    move.setEnabled(false);
    cam.addComponent<engine::AnimatorStateMachine>(CameraStateGraph());
    rig.cam = cam;
    parts.clinicCam = cam;

    engine::GameObject& reactions = scene.createObject("ClinicReactions", &parent);
    reactions.addComponent<engine::AnimatorStateMachine>(ReactionsGraph());
    parts.reactions = reactions.addComponent<AnimatorState>();

    // Warm daylight from the window side, slanting down onto the chair.
    parts.menuLight =
        addLight(scene, parent, "MenuDirectionalLight", {0.35f, -0.75f, -0.55f}, {1.0f, 0.97f, 0.90f}, 1.0f);
    return parts;
}

GamePlayViewParts BuildGamePlayView(engine::Scene& scene, engine::GameObject& parent) {
    GamePlayViewParts parts;
    const CameraPose pose = closeUpCameraPose();
    engine::GameObject& cam = scene.createObject("GamePlayCam", &parent);
    cam.setTag("MainCamera");
    cam.transform().setPosition(pose.position);
    cam.transform().setRotation(pose.rotation);
    auto& camera = cam.addComponent<engine::Camera>();
    camera.fieldOfView = pose.fieldOfView;
    camera.nearClipPlane = pose.nearClip;
    camera.farClipPlane = pose.farClip;
    camera.backgroundColor = {0.30f, 0.12f, 0.16f, 1.0f}; // the inside of a mouth, should a gap show
    auto& play = cam.addComponent<PlayCamera>();
    play.restPosition = pose.position;
    play.restLookAt = pose.lookAt;
    play.tipPath = art::kToolTipPath;
    cam.setActive(false);
    parts.gamePlayCam = cam;

    // The dentist's lamp: from just above the camera straight into the mouth.
    engine::GameObject& light = addLight(scene, parent, "GamePlayDirectionalLight", {0.0f, -0.35f, -1.0f},
                                         {1.0f, 1.0f, 0.98f}, 1.05f);
    light.setActive(false);
    parts.gamePlayLight = light;
    return parts;
}

} // namespace clinic_authoring
