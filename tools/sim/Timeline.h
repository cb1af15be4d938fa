#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What one game reached and when, in simulated play time.
struct Milestone {
  // "weapon 12", "upgrade GOLDUP 3", "world 2 opened", "world 2 completed", "objects 14"
  std::string name;
  double seconds = 0.0;   // of play
  std::int64_t gold = 0;  // gold held at that moment
  double elapsed = 0.0;   // seconds since the game began, breaks between sessions included
  std::int64_t goldTotal = 0;
  std::int64_t incomePerMinute = 0;  // gold earned over the last minute of play
};

// The state of a game once a simulated minute, for the charts.
struct Sample {
  double seconds = 0.0;
  double elapsed = 0.0;
  std::int64_t incomePerMinute = 0;
  std::int64_t gold = 0;
  std::int64_t goldTotal = 0;
  int weaponLevel = 0;
  int worldsOpen = 0;
  int worldsCompleted = 0;
};

// Each milestone over a set of games: how many reached it and the spread of the times.
struct MilestoneSpread {
  std::string name;
  int reached = 0;
  double p10 = 0.0;
  double median = 0.0;
  double p90 = 0.0;
};

// The value below which `fraction` of the sorted `values` lie, interpolated between ranks.
double percentile(const std::vector<double>& sorted, double fraction);
// Per milestone, in the order of its median time, over the given timelines.
std::vector<MilestoneSpread> spreadOf(const std::vector<std::vector<Milestone>>& timelines);
