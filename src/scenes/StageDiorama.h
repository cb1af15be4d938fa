#pragma once

class SceneObject;
class WorldItem;

// The stage's copy of a world's diorama: the objects collected in their own colours and
// the ones still to find as dark shadows in their places, so a world just opened shows
// what it holds instead of a bare ground.
namespace StageDiorama {
void show(SceneObject* diorama, const WorldItem& world);
}  // namespace StageDiorama
