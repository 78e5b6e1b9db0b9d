// Small scenes for the tool tips: a stack of parallel quads (a ray through them meets one triangle per quad),
// a held pointer, and the pain meter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "screens/UIHandler.h"
#include "tools/ExpressionsScript.h"

namespace tool_tip_test {

// `layers` unit quads facing +z at z = 0, -0.01, ...; each quad is two triangles split on its diagonal, so a
// ray along -z off the diagonal meets exactly one triangle of each quad.
inline std::shared_ptr<engine::Mesh> QuadStack(int layers) {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> triangles;
    for (int i = 0; i < layers; ++i) {
        const float z = -0.01f * static_cast<float>(i);
        const auto base = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(),
                         {{-0.5f, -0.5f, z}, {0.5f, -0.5f, z}, {0.5f, 0.5f, z}, {-0.5f, 0.5f, z}});
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->setData(positions, {}, {}, triangles);
    return mesh;
}

// An object drawing `mesh` (shared, as the task teeth are made), with a mesh collider, a tag and a layer.
inline engine::GameObject& ErasableCopy(engine::Scene& scene, engine::GameObject& parent,
                                        const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                        const std::string& tag, int layer) {
    engine::GameObject& o = scene.createObject(name, &parent);
    o.addComponent<engine::MeshFilter>(std::move(mesh));
    o.addComponent<engine::MeshCollider>();
    o.setTag(tag);
    o.setLayer(layer);
    return o;
}

inline std::size_t TrianglesOf(const engine::GameObject& o) {
    return o.getComponent<engine::MeshFilter>()->currentMesh()->triangleCount();
}

// A runtime with one scene, a pain meter and a pointer script.
class TipScene {
  public:
    TipScene() {
        runtime.setInputSource(&input);
        engine::GameObject& screens = scene.createObject("Screens");
        ui = &screens.addComponent<UIHandler>();
        engine::GameObject& frame = scene.createObject("PainFrame", &screens);
        frame.setActive(false);
        engine::GameObject& fill = scene.createObject("PainFill", &frame);
        ui->painBar = &fill.addComponent<engine::Image>();
        ui->painBar->setFillAmount(0.0f);
        UIHandler::instance = ui;
    }
    ~TipScene() { UIHandler::instance = nullptr; }

    // The pointer goes down at frame `down` and up at frame `up` (0: never).
    void press(int down, int up = 0) {
        std::string script = std::to_string(down) + " pointer-down 10 10\n";
        if (up > 0) script += std::to_string(up) + " pointer-up\n";
        input.load(script);
    }
    void frame() { runtime.frame(1.0 / 60.0); }
    float pain() const { return ui->painBar->fillAmount(); }
    void setPain(float p) { ui->painBar->setFillAmount(p); }

    engine::Runtime runtime;
    engine::ScriptedInput input;
    engine::Scene& scene = runtime.scenes().createScene("Tips");
    UIHandler* ui = nullptr;
};

// The patient's two faces in a tip scene, both hidden until a tool shows one.
struct PatientFace {
    explicit PatientFace(engine::Scene& scene) {
        engine::GameObject& face = scene.createObject("Face");
        expressions = &face.addComponent<ExpressionsScript>();
        expressions->Sad = scene.createObject("Sad", &face);
        expressions->Happy = scene.createObject("Happy", &face);
        expressions->Sad->setActive(false);
        expressions->Happy->setActive(false);
    }
    bool sad() const { return expressions->Sad->activeSelf(); }
    bool happy() const { return expressions->Happy->activeSelf(); }

    ExpressionsScript* expressions = nullptr;
};

} // namespace tool_tip_test
