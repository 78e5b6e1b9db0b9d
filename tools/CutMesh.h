// Removes the triangle under a pointer press from its own mesh.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

// Erases triangle k of the object's own mesh and rebuilds its mesh collider so the next ray sees the change,
// unless the share left (its index count before this removal over its parent's mesh's) is below the limit:
// then the object is deactivated instead and keeps no collider. Returns that share. With logShares the two
// counts and the share go to the debug log.
float RemoveHitTriangle(engine::GameObject& object, int k, float limit, bool logShares = false);

// Erases triangle k of the object's own mesh and rebuilds its collider: no share, no limit.
void CutTriangle(engine::GameObject& object, int k);

class CutMesh : public engine::Cloneable<CutMesh, engine::Behaviour> {
  public:
  protected:
    void onUpdate() override;
};
