// The tools' small effects art: the contact marker ring, the particle pictures and suggested particle
// settings.
#pragma once

#include <glm/glm.hpp>

#include "engine/mesh/Mesh.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/TextureLibrary.h"

namespace art {

inline constexpr const char* kCircleTexture = "Tex_Circle";
inline constexpr const char* kSparkleTexture = "Tex_Sparkle";
inline constexpr const char* kDustTexture = "Tex_Dust";
inline constexpr const char* kDropTexture = "Tex_Drop";

// Outer radius of the marker ring, in world units (a tooth crown is about 0.3 wide).
inline constexpr float kCircleRadius = 0.09f;

// A flat annulus in the xy plane, centred on the origin, seen from both sides (front faces +z), uv planar
// over its square so Tex_Circle's ring lies on it.
engine::Mesh CircleMarkerMesh(float outerRadius = kCircleRadius);

// White-based pictures with clear edges, so the material's colour tints them.
engine::TextureImage PaintCircleTexture();  // a soft ring, clear in the middle and outside
engine::TextureImage PaintSparkleTexture(); // a four-point star with a glow
engine::TextureImage PaintDustTexture();    // a soft round blob
engine::TextureImage PaintDropTexture();    // a drop, point up, with a highlight

// Puts the four pictures in the library unless they are already there.
void EnsureToolEffectTextures(engine::TextureLibrary& library = engine::TextureLibrary::global());

// Suggested settings; emitters shoot along their forward (+z), so point the effect away from the tooth
// (the tip's +z; the brush tip's +x). Seed 0: each effect draws its pattern from the game's random source.
engine::ParticleSettings DirtBitsParticles();                  // scraper: brown flecks that fall (Tex_Dust)
engine::ParticleSettings GrindDustParticles();                 // grinder: fine enamel dust (Tex_Dust)
engine::ParticleSettings PaintDropParticles(glm::vec4 colour); // brush: drops of the paint (Tex_Drop)
engine::ParticleSettings SparkleParticles();                   // gem wand: twinkles (Tex_Sparkle)
engine::ParticleSettings FillFoamParticles();                  // filler: creamy puffs (Tex_Dust)
engine::ParticleSettings ToothDoneParticles();                 // one burst when a tooth is done (Tex_Sparkle)

} // namespace art
