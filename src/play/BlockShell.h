#pragma once
// The numbers of an object's block shell: its size, rings, blocks per ring, life, gold
// and progress. Single precision where the game's rules say so.
#include <cstdint>
#include <vector>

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

// Block kinds 0 to 4 are plain colours; 5 to 12 are the mixed kinds of the last pattern.
inline constexpr int kPlainKinds = 5;
inline constexpr int kPatterns = 4;
// How the kinds are laid around the rings of one shell.
struct Pattern {
  std::vector<int> kinds;       // laid around each ring in turn
  std::vector<int> lowerKinds;  // the rings below the middle; empty: the same kinds
  int start = 0;                // first slot of every ring; -1: a random slot per block
  bool alternate = false;       // each ring starts one slot further than the one before
};
// Pattern p (0 to 3) with the plain kinds x and y drawn for it: 0 one colour (x), 1 y
// above the middle and x below, 2 x and y alternating, 3 the mixed kinds at random.
Pattern pattern(int p, int x, int y);
// The kinds and first slot of ring i at height z.
const std::vector<int>& ringKinds(const Pattern& pattern, float z);
int ringStart(const Pattern& pattern, int ring);

// Percent shown for `broken` of `built` blocks, 100 at the clear share.
int percent(int broken, int built, int clearPercent);
}  // namespace BlockShell
