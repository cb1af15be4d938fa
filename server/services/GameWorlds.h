#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The worlds the game has, read from its built data tables (the folder the build writes
// them to, Resources/Datas), so a coupon cannot name a world no player could open.
class GameWorlds {
 public:
  // Every world table the game may play on (each language's and each store's): a world
  // counts only when all of them have it.
  static GameWorlds read(const std::filesystem::path& tablesDir);

  // Worlds 0 to count - 1; none when a table could not be read.
  std::optional<std::int32_t> count() const { return count_; }
  // Why there is no count.
  const std::string& problem() const { return problem_; }

 private:
  std::optional<std::int32_t> count_;
  std::string problem_;
};
