#pragma once
#include <string>

// A world pack: all worlds from mn_WorldStart to mn_WorldEnd (inclusive) are open.
class WorldPack {
 public:
  int mn_Index = 0;
  std::string mstr_Name;
  int mn_WorldStart = 0;
  int mn_WorldEnd = -1;
};
