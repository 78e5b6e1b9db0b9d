// Authors the cameras and lights of the clinic view and the close-up view.
#include "scenes/clinic/CamerasAuthoring.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/tween/TweenPosition.h"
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

    engine::GameObject& cam = scene.createObject("ClinicCam", &parent);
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
    parts.clinicCam = cam;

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
