#pragma once

// One block kind and its life.
class BlockItem {
 public:
  int mn_Index = 0;
  int mn_HP = 0;
};
