#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "server/storage/Database.h"

// The devices' push ids, with the language region and platform they registered with.
class PushStore {
 public:
  struct Count {
    std::string platform;
    std::string region;
    std::int64_t devices = 0;
  };

  explicit PushStore(Database& database) : database_(database) {}

  void registerId(const std::string& pushId, const std::string& region,
                  const std::string& platform, std::int64_t now) const;
  void unregisterId(const std::string& pushId) const;
  // Devices per platform and region.
  std::vector<Count> count() const;

 private:
  Database& database_;
};
