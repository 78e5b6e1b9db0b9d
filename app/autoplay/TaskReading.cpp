// What the autoplay player reads of the game: open teeth by what the screen shows of them (dirt still there,
// a cavity not filled, paint not done, a marker still lit), where the current tool's working end is, and
// where the play button is.
#include "app/autoplay/TaskReading.h"

#include <iterator>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/Image.h"
#include "flow/GameManager.h"
#include "flow/RenderTeethRef.h"
#include "flow/TeethRef.h"
#include "scenes/art/ToolArt.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "screens/UIHandler.h"
#include "tools/ColorToolScript.h"
#include "tools/MaskEnableOnTrigger.h"
#include "tools/PainMeter.h"
#include "tools/ShapeProgress.h"

namespace autoplay {

namespace {

// Answers the autoplay player's questions about the level: what the running task is, which of its
// teeth still need work, which points to aim at, where the tool works and whether the play button
// can be tapped. RunningKind checks the level and task indices; OpenTeeth uses the same indices
// unchecked, so call it while RunningKind gives a kind. OpenTeeth passes each listed position to
// openTooth, which picks its test by kind and, except for braces, ends in meshTarget.
// UnpaintedSpots then needs the surface that meshTarget stored. An absent object gives null, none
// or an empty list, so a caller cannot tell it from finished work.
engine::GameObject* positionObject(const GameManager& gm, int p) {
    if (p < 0 || p >= std::ssize(gm.teethPositions)) return nullptr;
    return gm.teethPositions[static_cast<std::size_t>(p)].get();
}

// The centre and half height of what an object draws, in world space.
std::optional<OpenTooth> meshTarget(const engine::GameObject& o, int p) {
    const auto* filter = o.getComponent<engine::MeshFilter>();
    // An object without a mesh, or with empty bounds, has no point to aim at. OpenTeeth then
    // leaves the tooth out, just as if it were done.
    if (!filter || !filter->currentMesh()) return std::nullopt;
    const engine::Bounds& b = filter->currentMesh()->bounds();
    if (b.empty()) return std::nullopt;
    const engine::Transform& t = o.transform();
    // The two ends are transformed first and measured along world y afterwards, so the object's
    // scale counts. With local y from -0.1 to 0.3 and a scale of 2, the ends are 0.8 apart and the
    // half height is 0.4. The absolute value keeps it positive for a tooth turned upside down.
    const glm::vec3 low = t.transformPoint(glm::vec3(b.center().x, b.min.y, b.center().z));
    const glm::vec3 high = t.transformPoint(glm::vec3(b.center().x, b.max.y, b.center().z));
    return OpenTooth{p, t.transformPoint(b.center()), 0.5f * std::abs(high.y - low.y),
                     engine::Ref<engine::GameObject>(const_cast<engine::GameObject*>(&o))};
}

bool colliderOn(const engine::GameObject& o) {
    const auto* c = o.getComponent<engine::Collider>();
    // A missing collider counts as switched off, which both openCopy and UnpaintedSpots read as
    // work done.
    return c && c->enabled();
}

// The task copy of kind `name` on a tooth, still tagged as work to do.
engine::GameObject* openCopy(engine::GameObject& tooth, const std::string& name) {
    engine::GameObject* copy = tooth.findChild(name + "_Tooth");
    // The child is looked up by the name with its suffix, but the tag is compared with the bare
    // name. Losing any one of the active state, the tag or the collider closes the tooth.
    if (!copy || !copy->activeInHierarchy() || !copy->compareTag(name) || !colliderOn(*copy)) return nullptr;
    return copy;
}

std::optional<OpenTooth> openTooth(const GameManager& gm, GPType kind, int p) {
    engine::GameObject* tooth = positionObject(gm, p);
    if (!tooth) return std::nullopt;
    const std::string name(GPTypeName(kind));
    switch (kind) {
    case GPType::Braces: {
        const auto* ref = tooth->getComponent<TeethRef>();
        if (!ref || !ref->bracesIndicate || !ref->bracesIndicate->activeInHierarchy()) return std::nullopt;
        // A marker has no surface, so the half height is a fixed small value and the surface stays
        // empty. CurrentWorkingEnd matches this with a tip that has no direction.
        return OpenTooth{p, ref->bracesIndicate->transform().position(), 0.05f, {}};
    }
    case GPType::Shape: {
        engine::GameObject* shaped = tooth->findChild("shaped");
        const auto* progress = shaped ? shaped->getComponent<ShapeProgress>() : nullptr;
        if (!progress) return std::nullopt;
        // The order matters: piece b is offered once a is gone, inactive or without a mesh to aim
        // at, so the player finishes one piece before turning to the other.
        for (const auto& piece : {progress->a, progress->b})
            if (piece && piece->activeInHierarchy())
                if (auto target = meshTarget(*piece, p)) return target;
        return std::nullopt;
    }
    case GPType::Color: {
        const RenderTeethRef* areas = gm.renderTeethRef.get();
        // positionObject has already refused a negative p, so the upper bound of this second list
        // is all that is left to check.
        if (!areas || p >= std::ssize(areas->renderTeethObjects)) return std::nullopt;
        const auto& area = areas->renderTeethObjects[static_cast<std::size_t>(p)];
        engine::GameObject* copy = tooth->findChild(name + "_Tooth");
        // The paint area tells whether work remains, through its own active flag and not its
        // parents'. The target below is taken from the tooth copy, since that is what the brush is
        // aimed at.
        if (!area || !area->activeSelf() || !copy) return std::nullopt;
        return meshTarget(*copy, p);
    }
    default:
        if (engine::GameObject* copy = openCopy(*tooth, name)) return meshTarget(*copy, p);
        return std::nullopt;
    }
}

} // namespace

std::vector<glm::vec3> FacingSpots(const engine::GameObject& surface, glm::vec3 viewer, float reach) {
    std::vector<glm::vec3> spots;
    const auto* filter = surface.getComponent<engine::MeshFilter>();
    if (!filter || !filter->currentMesh()) return spots;
    const engine::Mesh& mesh = *filter->currentMesh();
    const auto& positions = mesh.positions();
    const auto& triangles = mesh.triangles();
    const engine::Transform& t = surface.transform();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // Corners go to world space before the cross product, so the normal stays right under
        // uneven scaling. Its direction follows the order of the triangle's corners.
        const glm::vec3 a = t.transformPoint(positions[triangles[i]]);
        const glm::vec3 b = t.transformPoint(positions[triangles[i + 1]]);
        const glm::vec3 c = t.transformPoint(positions[triangles[i + 2]]);
        const glm::vec3 centre = (a + b + c) / 3.0f;
        const glm::vec3 normal = glm::cross(b - a, c - a);
        const glm::vec3 toViewer = viewer - centre;
        // The reach is measured to the triangle's centre, so a large triangle with one near corner
        // can still be left out. A triangle without area has no normal, and normalizing it would
        // divide by zero.
        if (glm::length(toViewer) > reach || glm::length(normal) <= 0.0f) continue;
        // Front faces only, and not quite edge-on.
        if (glm::dot(glm::normalize(normal), glm::normalize(toViewer)) > 0.05f) spots.push_back(centre);
    }
    return spots;
}

// Runs the brush's mapping backwards: from a cell to its texture point, then to the place on the
// tooth that carries this texture point. An empty list means either that nothing is left to paint
// or that some part of the chain is absent.
std::vector<glm::vec3> UnpaintedSpots(const GameManager& gm, const OpenTooth& tooth, glm::vec3 viewer) {
    std::vector<glm::vec3> spots;
    const engine::GameObject* brushTool = gm.tools[static_cast<std::size_t>(GPType::Color)].get();
    const auto* brush = brushTool ? brushTool->getComponentInChildren<ColorToolScript>(true) : nullptr;
    const RenderTeethRef* areas = gm.renderTeethRef.get();
    const auto p = static_cast<std::size_t>(tooth.position);
    if (!brush || !brush->RT_Cam || !areas || !tooth.surface || p >= brush->brushCursor.size() ||
        p >= areas->renderTeethObjects.size())
        return spots;
    const engine::GameObject* cursor = brush->brushCursor[p].get();
    const engine::GameObject* area = areas->renderTeethObjects[p].get();
    if (!cursor || !cursor->parent() || !area) return spots;
    const float s = brush->RT_Cam->orthographicSize;

    // The texture points of the cells still to paint, as the brush places its cursor.
    std::vector<glm::vec2> wanted;
    for (const MaskEnableOnTrigger* cell : area->getComponentsInChildren<MaskEnableOnTrigger>()) {
        const engine::GameObject& o = cell->gameObject();
        if (!colliderOn(o)) continue;
        const glm::vec3 local = cursor->parent()->transform().inverseTransformPoint(o.transform().position());
        // Adding s moves the range -s to s onto 0 to 2s. With s = 0.5 that is the 0 to 1 of
        // texture coordinates, and a cell at local x = -0.2 lands on 0.3.
        wanted.emplace_back(local.x + s, local.y + s);
    }
    if (wanted.empty()) return spots;

    const auto* filter = tooth.surface->getComponent<engine::MeshFilter>();
    if (!filter || !filter->currentMesh()) return spots;
    const engine::Mesh& mesh = *filter->currentMesh();
    const auto& uv = mesh.uv();
    const auto& positions = mesh.positions();
    const auto& triangles = mesh.triangles();
    // Triangle indices are used for both lists, so lists of different length could be read past
    // their end.
    if (uv.size() != positions.size()) return spots;
    const engine::Transform& t = tooth.surface->transform();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec3 a = t.transformPoint(positions[triangles[i]]);
        const glm::vec3 b = t.transformPoint(positions[triangles[i + 1]]);
        const glm::vec3 c = t.transformPoint(positions[triangles[i + 2]]);
        const glm::vec3 normal = glm::cross(b - a, c - a);
        const glm::vec3 centre = (a + b + c) / 3.0f;
        // This is stricter than in FacingSpots: a cosine of 0.2 drops triangles turned more than
        // about 78 degrees away from the viewer.
        if (glm::length(normal) <= 0.0f ||
            glm::dot(glm::normalize(normal), glm::normalize(viewer - centre)) < 0.2f)
            continue;
        const glm::vec2 ua = uv[triangles[i]], ub = uv[triangles[i + 1]], uc = uv[triangles[i + 2]];
        // Twice the signed area in texture space. It is negative where the texture is mirrored,
        // but l1 and l2 divide by the same sign, so the inside test still holds. Close to zero the
        // division would blow up, hence the skip.
        const float area2 = (ub.x - ua.x) * (uc.y - ua.y) - (uc.x - ua.x) * (ub.y - ua.y);
        if (std::abs(area2) < 1e-9f) continue;
        for (const glm::vec2& w : wanted) {
            // Barycentric coordinates of the cell's texture point in the triangle's texture space.
            const float l1 = ((w.x - ua.x) * (uc.y - ua.y) - (uc.x - ua.x) * (w.y - ua.y)) / area2;
            const float l2 = ((ub.x - ua.x) * (w.y - ua.y) - (w.x - ua.x) * (ub.y - ua.y)) / area2;
            if (l1 < 0.0f || l2 < 0.0f || l1 + l2 > 1.0f) continue;
            // l1 weighs corner b and l2 corner c. With texture corners (0,0), (1,0), (0,1) and a
            // cell at (0.25, 0.5), l1 is 0.25 and l2 is 0.5, so the spot is a plus a quarter of ab
            // and half of ac. Edges count as inside, so a cell on a shared edge can give two
            // spots.
            spots.push_back(a + (b - a) * l1 + (c - a) * l2);
        }
    }
    return spots;
}

bool LevelStarted(const GameManager& gm) {
    // The play state outlives a scene reload; the task count is this scene's own.
    return GameManager::state == GamePlay && gm.totalGamePlays > 0;
}

bool LevelRunning(const GameManager& gm) {
    return LevelStarted(gm) && gm.GamePlayCam && gm.GamePlayCam->activeInHierarchy();
}

engine::GameObject* PlayButtonOnScreen() {
    const UIHandler* ui = UIHandler::instance.get();
    if (!ui || !ui->mycanvas || !ui->clinic || !ui->clinic->activeInHierarchy()) return nullptr;
    // While the tween is enabled the view is still moving, and a tap aimed at the button's present
    // place could miss it.
    if (const auto* slide = ui->clinic->getComponent<engine::TweenPosition>(); slide && slide->enabled())
        return nullptr;
    engine::GameObject* play = ui->mycanvas->gameObject().findChild(clinic_authoring::kPlayButtonPath);
    return play && play->activeInHierarchy() ? play : nullptr;
}

std::optional<GPType> RunningKind(const GameManager& gm) {
    if (!gm.levelManager) return std::nullopt;
    const auto& levels = gm.levelManager->_LevelsData._Levels;
    if (gm.currentLevel < 0 || gm.currentLevel >= std::ssize(levels)) return std::nullopt;
    const auto& tasks = levels[static_cast<std::size_t>(gm.currentLevel)]._gamePlays;
    // After the last task the index equals the list's size: with three tasks, 3 gives none.
    if (gm.currentGamePlay < 0 || gm.currentGamePlay >= std::ssize(tasks)) return std::nullopt;
    return tasks[static_cast<std::size_t>(gm.currentGamePlay)].type;
}

std::vector<OpenTooth> OpenTeeth(const GameManager& gm, GPType kind) {
    std::vector<OpenTooth> open;
    const auto& tasks =
        gm.levelManager->_LevelsData._Levels[static_cast<std::size_t>(gm.currentLevel)]._gamePlays;
    for (const Teeths& t : tasks[static_cast<std::size_t>(gm.currentGamePlay)]._teeths)
        if (auto tooth = openTooth(gm, kind, t.teethPosition)) open.push_back(*tooth);
    return open;
}

std::optional<int> ToothBeingPulled(const GameManager& gm) {
    for (std::size_t p = 0; p < gm.teethPositions.size(); ++p) {
        const engine::GameObject* tooth = gm.teethPositions[p].get();
        const auto* ref = tooth ? tooth->getComponent<TeethRef>() : nullptr;
        // The search goes up from position 0, so the lowest position wins if several pliers are
        // out.
        if (ref && ref->plier && ref->plier->activeInHierarchy()) return static_cast<int>(p);
    }
    return std::nullopt;
}

std::optional<WorkingEnd> CurrentWorkingEnd(const GameManager& gm, GPType kind) {
    if (!gm.currentTool || !gm.currentTool->activeInHierarchy()) return std::nullopt;
    const engine::GameObject* tip = gm.currentTool->findChild(art::kToolTipPath);
    if (!tip) return std::nullopt;
    const engine::Transform& t = tip->transform();
    switch (kind) {
    case GPType::Braces:
    case GPType::Change: return WorkingEnd{t.position(), glm::vec3(0.0f)};
    // The brush points along its local -x axis, while the tools in the default case point against
    // their forward axis. A tool model built along another axis needs its own case here.
    case GPType::Color: return WorkingEnd{t.position(), t.transformDirection(glm::vec3(-1.0f, 0.0f, 0.0f))};
    default: return WorkingEnd{t.position(), -t.forward()};
    }
}

float Pain() { return PainMeter::Read(); }

} // namespace autoplay
