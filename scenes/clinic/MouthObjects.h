// Small authoring helpers of the mouth stage: mesh objects, art part trees and poses as scene objects.
#pragma once

#include <string>

#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "scenes/art/ArtPart.h"
#include "scenes/art/PartPose.h"

namespace mouth_authoring {

// An object under `parent` drawing `mesh` with `material`.
engine::GameObject& SpawnMesh(engine::Scene& scene, std::string name, engine::GameObject& parent,
                              const engine::Mesh& mesh, const engine::Material& material);
// The part and its children as objects under `parent`, posed locally as authored.
engine::GameObject& SpawnArtPart(engine::Scene& scene, const art::ArtPart& part, engine::GameObject& parent);
// Puts an art pose on the object's local transform.
void ApplyPose(engine::GameObject& object, const art::PartPose& pose);
// A plain coloured material, optionally textured.
engine::Material MakeMaterial(std::string name, glm::vec4 colour, std::string texture = "");

} // namespace mouth_authoring
