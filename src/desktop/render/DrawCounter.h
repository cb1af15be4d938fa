#pragma once

// What one frame asked of the GPU: the draw calls (a count that is the same on every
// machine) and how many things they drew.
struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int cameras = 0;
  int widgets = 0;
  int particles = 0;
};
