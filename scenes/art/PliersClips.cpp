// Keys the per-tooth pliers extraction clips.
#include "scenes/art/PliersClips.h"

#include "scenes/art/ToothMesh.h"

namespace art {

std::string PlierClipName(int toothPosition) { return "plier" + std::to_string(toothPosition); }

engine::AnimationClip MakePlierClip(int toothPosition, const PlierClipRig& rig) {
    namespace T = PlierEventTime;
    engine::AnimationClip clip;
    clip.name = PlierClipName(toothPosition);
    clip.length = kPlierClipLength;
    clip.wrap = engine::WrapMode::Once;

    // The old tooth leaves toward the outside of the mouth, so it clears its neighbours. In an upper tooth's
    // frame (turned crown down) x runs the other way round.
    const bool leftHalf = (toothPosition % kTeethPerJaw) < kTeethPerJaw / 2;
    const float mouthSide = leftHalf ? 1.0f : -1.0f; // +x is the camera's left
    const float side = IsUpperTooth(toothPosition) ? -mouthSide : mouthSide;
    const glm::vec3 rest = rig.restPosition;
    const auto at = [&](float x, float y, float z) { return rest + glm::vec3(x, y, z); };

    engine::AnimationTrack body;
    body.path = "";
    body.position = {
        {0.00f, at(0, 0, 0)},
        {T::OnStop, at(0, 0, 0)},
        // The player's pull: rock it loose, then draw it out of the gum.
        {0.65f, at(0, 0.03f, 0.01f)},
        {0.90f, at(0, 0.06f, 0.03f)},
        {1.15f, at(0, 0.12f, 0.06f)},
        {T::OnChange, at(side * 0.04f, 0.36f, 0.20f)},
        // Off to the side and toward the camera, where the swap happens.
        {2.10f, at(side * 0.55f, 0.80f, 0.95f)},
        {2.45f, at(side * 0.55f, 0.82f, 0.95f)},
        // Back over the socket and pushed home, with a tiny overshoot as it clicks.
        {2.90f, at(0, 0.14f, 0.08f)},
        {3.12f, at(0, -0.015f, 0)},
        {T::FinalPlugingSound, at(0, 0, 0)},
        {kPlierClipLength, at(0, 0, 0)},
    };
    body.euler = {
        {0.00f, {0, 0, 0}},
        {T::OnStop, {0, 0, 0}},
        {0.65f, {0, 0, 7}},
        {0.90f, {0, 0, -7}},
        {1.15f, {0, 0, 5}},
        {T::OnChange, {-10, 0, 0}},
        {2.10f, {-25, side * 20, side * -25}},
        // A full turn while held up: the new design shows off before it goes in.
        {2.45f, {-25, side * 20 + 360, side * -25}},
        {2.90f, {0, 360, 0}},
        {kPlierClipLength, {0, 360, 0}},
    };

    const auto handle = [&](const char* path, glm::vec3 closed) {
        const glm::vec3 open = closed + glm::vec3(0, 0, rig.openDegrees);
        engine::AnimationTrack track;
        track.path = path;
        track.euler = {
            {0.00f, open},
            {0.35f, closed},
            {3.30f, closed},
            {3.55f, open},
        };
        return track;
    };
    clip.tracks = {body, handle("upperHandle", rig.upperClosedEuler),
                   handle("lowerhandle", rig.lowerClosedEuler)};
    clip.events = {{T::OnStop, "OnStop"},
                   {T::OnChange, "OnChange"},
                   {T::ChangeTeeth, "ChangeTeeth"},
                   {T::FinalPlugingSound, "FinalPlugingSound"},
                   {T::OnAnimComplete, "OnAnimComplete"}};
    clip.sortEvents();
    return clip;
}

} // namespace art
