// Removes the triangle under a pointer press from its own mesh.
#pragma once

#include "engine/scene/Behaviour.h"

class CutMesh : public engine::Cloneable<CutMesh, engine::Behaviour> {
  public:
};
