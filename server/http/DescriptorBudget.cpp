#include "server/http/DescriptorBudget.h"

#include <sys/resource.h>

#include <atomic>
#include <filesystem>
#include <iterator>
#include <mutex>

namespace {

std::atomic<std::size_t> spare{0};
std::atomic<std::size_t> held{0};
// What was open besides connections when the first one came: listeners, database, logs.
std::size_t others = 0;
std::once_flag counted;

std::size_t openDescriptors() {
  std::error_code error;
  std::filesystem::directory_iterator folder("/proc/self/fd", error);
  if (error) return 0;
  // The iterator's own descriptor is counted too, as one a later open may need.
  return static_cast<std::size_t>(std::distance(folder, std::filesystem::directory_iterator{}));
}

}  // namespace

namespace DescriptorBudget {

void keepSpare(std::size_t descriptors) { spare = descriptors; }

void took() { ++held; }

void gave() { --held; }

bool withinBudget(std::size_t alsoFree) {
  std::call_once(counted, [] {
    const std::size_t open = openDescriptors();
    others = open > held ? open - held : 0;
  });
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  return others + held + spare + alsoFree <= limit.rlim_cur;
}

}  // namespace DescriptorBudget
