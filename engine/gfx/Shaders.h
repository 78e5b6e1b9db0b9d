// The renderer's shader bodies, written once in the subset GLSL ES 3.00 and GLSL 3.30 core share.
#pragma once

namespace engine::shaders {

// The subset: no #version line (GlShader prepends the dialect's), `in`/`out` varyings, `texture()`,
// an explicit `out vec4` colour instead of gl_FragColor, layout(location) on vertex inputs only, no
// geometry stages, no doubles, no rectangle textures, float literals written with a point.

// Lit meshes and unlit quads (sprite masks): location 0 position, 1 normal, 2 uv.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Particles as camera-facing quads: location 0 centre, 1 corner (-1..1), 2 size, 3 colour.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// Interface quads and glyphs: location 0 position (pixels or world), 1 place in the full rectangle (0..1),
// 2 uv, 3 colour (times the uniform colour).
extern const char* const kUiVertex;
extern const char* const kUiFragment;

} // namespace engine::shaders
