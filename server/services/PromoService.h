#pragma once
#include <map>
#include <string>

#include "core/KesJson.h"
#include "server/storage/PromoStore.h"

// The cross-promotion service's one page, "GetList.php": the list of recommended games
// ("Type=GetList_V2") and the install reward ("Type=SetPoint"). Answers are plain JSON.
// A reward claim may carry "Request", the game's id of the claim, which its answer
// carries back: sent again after its answer was lost, it gets the same answer.
class PromoService {
 public:
  using Query = std::multimap<std::string, std::string>;

  struct Answer {
    int status = 200;
    Json body;
  };

  PromoService(const PromoStore& games, std::string managerId)
      : games_(games), managerId_(std::move(managerId)) {}

  Answer getList(const Query& query) const;
  // The answer when the service itself failed.
  static Answer fault();

 private:
  Answer list(const Query& query) const;
  Answer setPoint(const Query& query) const;

  const PromoStore& games_;
  std::string managerId_;
};
