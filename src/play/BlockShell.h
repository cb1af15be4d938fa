#pragma once
// The numbers of an object's block shell: its size, rings, blocks per ring, life, gold
// and progress. Single precision where the game's rules say so.
#include <cstdint>

namespace BlockShell {
struct Size {
  float scale = 1.0f;   // G: what the mesh is scaled by
  float radius = 0.8f;  // R: the shell's radius
};
// From the half-diagonal H of the zoomed mesh.
Size fromHalfDiagonal(float h);
int ringCount(float radius, float blockSize);
// Height Z and radius r of ring i of n.
float ringHeight(float radius, int ring, int rings);
float ringRadius(float radius, float height);
int blocksOnRing(float ringRadius, float blockSize);
struct Range {
  int min = 0;
  int max = 0;
};
// Life of the blocks for c collected objects.
Range life(int clearCount);
std::int64_t gold(int clearCount);
// Percent shown for `broken` of `built` blocks, 100 at the clear share.
int percent(int broken, int built, int clearPercent);
}  // namespace BlockShell
