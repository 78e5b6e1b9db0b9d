// What one frame draws, gathered in one walk over the loaded scenes: cameras, the light and every visible
// thing.
#pragma once

#include <vector>

namespace engine {

class Camera;
class Canvas;
class Light;
class MeshRenderer;
class ParticleEffect;
class SceneManager;
class SpriteMask;

struct FrameScene {
    // Enabled cameras on active objects, sorted by depth (ties keep hierarchy order).
    std::vector<Camera*> cameras;
    // The first enabled directional light on an active object, or null.
    Light* light = nullptr;
    std::vector<MeshRenderer*> renderers;
    std::vector<SpriteMask*> masks;
    std::vector<ParticleEffect*> particles;
    // Enabled root canvases on active objects, by sort order (ties keep hierarchy order).
    std::vector<Canvas*> canvases;

    // Loaded scenes in order (the survivors last), roots in order, depth first; inactive subtrees skipped.
    static FrameScene collect(const SceneManager& scenes);
};

} // namespace engine
