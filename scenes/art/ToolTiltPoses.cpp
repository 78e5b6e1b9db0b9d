// The tilt states per tool: the flags that pick them and the turn of the tool's "Model" in each.
#include "scenes/art/ToolTiltPoses.h"

namespace art {

namespace {

using Mode = engine::AnimatorConditionMode;

// The heading the holder reaches is already most of the reach; the tilt adds a little lean on the side
// worked on: yaw turns the model about its grip (+y yaws the tip toward -x), pitch lifts it (+x raises it).
// The lean swings the tip back toward the middle of the mouth, so the working ray meets the side teeth face
// on instead of sliding past them.
ToolTiltState tilt(std::string name, std::vector<engine::AnimatorCondition> conditions, glm::vec3 euler) {
    ToolTiltState s;
    s.name = std::move(name);
    s.conditions = std::move(conditions);
    s.pose.push_back(engine::PoseTarget::of(kToolModelPath).withEuler(euler));
    return s;
}

engine::AnimatorCondition flag(const char* name, bool value) {
    return {name, value ? Mode::If : Mode::IfNot, 0};
}

} // namespace

std::vector<ToolTiltState> ToolTiltPoses(ToolKind kind) {
    std::vector<ToolTiltState> states{tilt("Neutral", {}, glm::vec3(0.0f))};
    switch (kind) {
    case ToolKind::Dirt:
    case ToolKind::Fill:
    case ToolKind::Shape:
        states.push_back(
            tilt("Left", {flag("isRight", false), flag("isCorner", false)}, {0.0f, -12.0f, 0.0f}));
        states.push_back(
            tilt("LeftCorner", {flag("isRight", false), flag("isCorner", true)}, {0.0f, -28.0f, 8.0f}));
        states.push_back(
            tilt("Right", {flag("isRight", true), flag("isCorner", false)}, {0.0f, 12.0f, 0.0f}));
        states.push_back(
            tilt("RightCorner", {flag("isRight", true), flag("isCorner", true)}, {0.0f, 28.0f, -8.0f}));
        break;
    case ToolKind::Color:
        // The brush lies along x: yaw swings its bristles toward or away from the viewer.
        states.push_back(tilt("Left", {flag("isLeft", true)}, {0.0f, -15.0f, 0.0f}));
        states.push_back(tilt("Right", {flag("isLeft", false)}, {0.0f, 15.0f, 0.0f}));
        break;
    case ToolKind::Change:
        states.push_back(tilt("LowerLeft", {{"State", Mode::Equals, 0}}, {-10.0f, 12.0f, 0.0f}));
        states.push_back(tilt("UpperLeft", {{"State", Mode::Equals, 1}}, {10.0f, 12.0f, 0.0f}));
        states.push_back(tilt("UpperRight", {{"State", Mode::Equals, 2}}, {10.0f, -12.0f, 0.0f}));
        states.push_back(tilt("LowerRight", {{"State", Mode::Equals, 3}}, {-10.0f, -12.0f, 0.0f}));
        break;
    case ToolKind::Bling:
    case ToolKind::Braces: break;
    }
    return states;
}

engine::AnimatorGraph ToolTiltGraph(ToolKind kind) {
    engine::AnimatorGraph graph;
    switch (kind) {
    case ToolKind::Dirt:
    case ToolKind::Fill:
    case ToolKind::Shape:
        graph.parameters = {{"isRight", engine::AnimatorParameterType::Bool, 0},
                            {"isCorner", engine::AnimatorParameterType::Bool, 0}};
        break;
    case ToolKind::Color: graph.parameters = {{"isLeft", engine::AnimatorParameterType::Bool, 0}}; break;
    case ToolKind::Change: graph.parameters = {{"State", engine::AnimatorParameterType::Int, 0}}; break;
    case ToolKind::Bling:
    case ToolKind::Braces: break;
    }
    for (ToolTiltState& s : ToolTiltPoses(kind)) {
        if (!s.conditions.empty()) {
            engine::AnimatorTransition t;
            t.to = s.name;
            t.conditions = s.conditions;
            graph.transitions.push_back(std::move(t));
        }
        engine::AnimatorStateDef def;
        def.name = s.name;
        def.pose = std::move(s.pose);
        def.blendDuration = 0.3f;
        graph.states.push_back(std::move(def));
    }
    graph.defaultState = "Neutral";
    return graph;
}

} // namespace art
