// The all-tools popup (one entry per tool, at the first level that uses it in the catalogue) and the 3-D tool
// of the new-tool announcement, drawn through its camera.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/art/ArtCache.h"
#include "scenes/art/ToolArt.h"
#include "scenes/clinic/MouthObjects.h"
#include "scenes/clinic/ScreensBuilders.h"
#include "scenes/clinic/ScreensKit.h"
#include "shop/toolIdsAndAvailibilty.h"

namespace clinic_authoring::screens {

using namespace screens_kit;
using splash_authoring::stretch;

namespace {

struct ToolLook {
    const char* name;
    const char* lower;
    const char* what;
    glm::vec4 colour;
};

// By task kind, the same colours as the task bar's icons.
constexpr std::array<ToolLook, kGPTypeCount> kToolLooks = {{
    {"Gem wand", "gem wand", "sets a shiny gem", {0.98f, 0.72f, 0.30f, 1.0f}},
    {"Braces", "braces", "fits a bracket", {0.55f, 0.62f, 0.92f, 1.0f}},
    {"Pliers", "pliers", "swaps a tooth for a new one", {0.90f, 0.55f, 0.72f, 1.0f}},
    {"Paint brush", "paint brush", "paints a tooth white", {0.66f, 0.52f, 0.93f, 1.0f}},
    {"Scraper", "scraper", "scrubs the dirt away", {0.40f, 0.78f, 0.62f, 1.0f}},
    {"Filler", "filler", "fills a cavity", {0.40f, 0.70f, 0.95f, 1.0f}},
    {"Grinder", "grinder", "shapes a tooth", {0.96f, 0.55f, 0.48f, 1.0f}},
}};

constexpr glm::vec4 kLockedGrey{0.78f, 0.80f, 0.84f, 1.0f};
constexpr glm::vec4 kSoftInk{0.45f, 0.48f, 0.56f, 1.0f};

struct ToolFirstLevel {
    GPType kind;
    int levelNo; // from 1
};

// Each tool kind the catalogue uses, with the first level number that has a task of it, in that order.
std::vector<ToolFirstLevel> toolsByFirstLevel(const LevelManager& catalogue) {
    std::vector<ToolFirstLevel> tools;
    const auto& levels = catalogue._LevelsData._Levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (const GamePlays& task : levels[i]._gamePlays)
            if (std::none_of(tools.begin(), tools.end(),
                             [&](const ToolFirstLevel& t) { return t.kind == task.type; }))
                tools.push_back({task.type, static_cast<int>(i) + 1});
    return tools;
}

// An entry: child 0 holds the two looks (0 available, 1 not yet), child 1 the thumbnail, child 2 the locked
// thumbnail, then the tool's name and what it does.
engine::GameObject& toolEntry(engine::Scene& scene, engine::GameObject& list, const ToolFirstLevel& tool,
                              float y) {
    const ToolLook& look = kToolLooks[static_cast<std::size_t>(tool.kind)];
    engine::GameObject& entry = panel(scene, std::string("Tool_") + std::string(GPTypeName(tool.kind)), list,
                                      at({0.5f, 1.0f}, {580, 100}, {0, y}), colour::kWhite, 26);
    engine::GameObject& looks = group(scene, "Looks", entry, stretch());
    engine::GameObject& ready =
        panel(scene, "Available", looks, at({1.0f, 0.5f}, {150, 50}, {-92, 0}), colour::kMint, 25);
    label(scene, "Label", ready, stretch(), "READY", 26, colour::kWhite);
    engine::GameObject& later =
        panel(scene, "NotAvailable", looks, at({1.0f, 0.5f}, {150, 50}, {-92, 0}), kLockedGrey, 25);
    label(scene, "Label", later, stretch(), "LEVEL " + std::to_string(tool.levelNo), 26, colour::kWhite);

    engine::GameObject& thumb =
        panel(scene, "Thumb", entry, at({0.0f, 0.5f}, {80, 80}, {56, 0}), look.colour, 40);
    label(scene, "Initial", thumb, stretch(), std::string(1, look.name[0]), 44, colour::kWhite);
    engine::GameObject& locked =
        panel(scene, "ThumbLocked", entry, at({0.0f, 0.5f}, {80, 80}, {56, 0}), kLockedGrey, 40);
    // The shackle first, so the body covers its lower half.
    panel(scene, "Shackle", locked, at({0.5f, 0.5f}, {26, 30}, {0, 6}), {0.55f, 0.57f, 0.62f, 1.0f}, 13);
    panel(scene, "Padlock", locked, at({0.5f, 0.5f}, {40, 30}, {0, -8}), colour::kWhite, 7);

    engine::Text& name = label(scene, "Name", entry, at({0.0f, 0.5f}, {300, 44}, {260, 16}), look.name, 32);
    name.setAlignment(engine::TextAlignment::MiddleLeft);
    engine::Text& what =
        label(scene, "What", entry, at({0.0f, 0.5f}, {300, 34}, {260, -22}), look.what, 22, kSoftInk);
    what.setAlignment(engine::TextAlignment::MiddleLeft);

    auto& availability = entry.addComponent<toolIdsAndAvailibilty>();
    availability.levelNo = tool.levelNo;
    availability.SetRefrencasde();
    availability.CheckAndSet(1);
    return entry;
}

// The middle of the model's extent, in its own space (the tools' origins are their grips, not their middles).
glm::vec3 middleOf(const art::ArtPart& root) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    auto walk = [&](const auto& self, const art::ArtPart& part, const glm::mat4& toRoot) -> void {
        const glm::mat4 here = toRoot * art::PartMatrix(part);
        for (const glm::vec3& p : part.mesh.positions()) {
            const glm::vec3 q(here * glm::vec4(p, 1.0f));
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
        for (const art::ArtPart& child : part.children) self(self, child, here);
    };
    for (const art::ArtPart& child : root.children) walk(walk, child, glm::mat4(1.0f));
    return lo.x <= hi.x ? 0.5f * (lo + hi) : glm::vec3(0.0f);
}

void onLayer(engine::GameObject& object, int layer) {
    object.setLayer(layer);
    for (int i = 0; i < object.childCount(); ++i) onLayer(*object.child(i), layer);
}

// Far below the clinic, on a layer only the announcement's camera draws.
constexpr glm::vec3 kNewToolStage{0.0f, -150.0f, 0.0f};
constexpr int kNewToolLayer = 21;
constexpr float kToolDistance = 4.0f;
// The announcement's badge, in canvas units above the screen's middle, and the screen's height in them.
constexpr float kBadgeAboveMiddle = 80.0f;
constexpr float kCanvasHeight = 1280.0f;

} // namespace

void BuildToolPanel(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui,
                    const LevelManager& catalogue) {
    engine::GameObject& root = group(scene, "AllToolPanel", canvas, stretch());
    panel(scene, "Dim", root, stretch(), colour::kDim, 0);
    const std::vector<ToolFirstLevel> tools = toolsByFirstLevel(catalogue);
    const float height = 200.0f + 112.0f * static_cast<float>(tools.size());
    engine::GameObject& card =
        panel(scene, "Card", root, at({0.5f, 0.5f}, {640, height}, {0, 40}), colour::kCard, 44);
    engine::GameObject& band =
        panel(scene, "Ribbon", card, at({0.5f, 1.0f}, {560, 100}, {0, -66}), colour::kMint, 50);
    label(scene, "Title", band, stretch(), "YOUR TOOLS", 46, colour::kWhite);
    engine::GameObject& close =
        button(scene, "CloseButton", card, at({1.0f, 1.0f}, {88, 88}, {-40, -40}), colour::kCoral, "X", 40);
    bindClick(close, ui.gameObject(), {"CloseALLToolsPanel"});
    label(scene, "Subtitle", card, at({0.5f, 1.0f}, {560, 40}, {0, -150}),
          "New tools come as your clinic grows", 26, kSoftInk);
    for (std::size_t i = 0; i < tools.size(); ++i) {
        engine::GameObject& entry =
            toolEntry(scene, card, tools[i], -230.0f - 112.0f * static_cast<float>(i));
        ui._toolIDs.emplace_back(entry.getComponent<toolIdsAndAvailibilty>());
    }
    root.setActive(false);
    ui._goAllToolPanel = &root;
}

void BuildNewToolView(engine::Scene& scene, UIHandler& ui, const LevelManager& catalogue) {
    engine::GameObject* cameraObject = ui.camera_Tool.get();
    if (!cameraObject) return;
    // The tool the third level brings: the first one of its kinds that the two before it lack.
    GPType kind = GPType::Fill;
    for (const ToolFirstLevel& tool : toolsByFirstLevel(catalogue))
        if (tool.levelNo == 3) {
            kind = tool.kind;
            break;
        }

    cameraObject->transform().setPosition(kNewToolStage);
    cameraObject->transform().setRotation(
        glm::quatLookAtLH(glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto* camera = cameraObject->getComponent<engine::Camera>();
    camera->cullingMask = 1u << kNewToolLayer;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 200.0f;

    // In front of the camera, where the announcement's badge is, turning slowly.
    const float viewHeight = 2.0f * kToolDistance * std::tan(glm::radians(camera->fieldOfView * 0.5f));
    engine::GameObject& turntable = scene.createObject("NewToolTurntable", cameraObject);
    turntable.transform().setLocalPosition(
        {0.0f, viewHeight * kBadgeAboveMiddle / kCanvasHeight, kToolDistance});
    auto& spin = turntable.addComponent<engine::TweenRotation>();
    spin.from = {0.0f, 0.0f, 0.0f};
    spin.to = {0.0f, 360.0f, 0.0f};
    spin.duration = 6.0f;
    spin.easing = engine::EaseType::Linear;
    spin.style = engine::TweenLoopStyle::Loop;

    const art::ToolModel& model = art::Cached<art::BuildToolModel>(static_cast<art::ToolKind>(kind));
    engine::GameObject& tool = mouth_authoring::SpawnArtPart(scene, model.root, turntable);
    // Laid across the badge, its tip up to the right, the middle of its length on the turntable's axis.
    constexpr float kToolScale = 0.6f;
    tool.transform().setLocalEulerAngles({0.0f, 90.0f, -35.0f});
    tool.transform().setLocalScale(glm::vec3(kToolScale));
    tool.transform().setLocalPosition(tool.transform().localRotation() *
                                      (-kToolScale * middleOf(model.root)));
    onLayer(turntable, kNewToolLayer);

    // The tool takes the badge's place; the message names it.
    if (engine::GameObject* panelObject = ui.newTool_panel.get()) {
        if (engine::GameObject* star = panelObject->findChild("Card/Badge/Star")) star->setActive(false);
        if (engine::GameObject* message = panelObject->findChild("Card/Message"))
            if (auto* text = message->getComponent<engine::Text>())
                text->setText(std::string("Meet your ") + kToolLooks[static_cast<std::size_t>(kind)].lower +
                              "!\nIt " + kToolLooks[static_cast<std::size_t>(kind)].what + ".");
    }
}

} // namespace clinic_authoring::screens
