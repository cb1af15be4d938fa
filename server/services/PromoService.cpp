/*
 * Routes a query by its Type to the offer list or to a reward claim, and turns what the store says
 * into a numeric Result. Both handlers read their parameters through param and compare the manager
 * id before they ask the store. Refusals over the manager, user or package go out with status 200
 * and a negative Result; kBadRequest goes with 400 and kServerFault with 500.
 */
#include "server/services/PromoService.h"

#include <optional>

#include "server/services/RequestFields.h"
#include "server/storage/Clock.h"

namespace {

// Answers the game reads for a reward: 1 first reward, 0 rewarded before.
enum PromoResult {
  kFirstReward = 1,
  kAlreadyRewarded = 0,
  kBadManager = -1,
  kBadUser = -2,
  kBadPackage = -3,
  kBadRequest = -4,
  kServerFault = -5,
};

// The featured flag as the game reads it: "2" is featured, "0" is not.
constexpr const char* kFeatured = "2";
constexpr const char* kNotFeatured = "0";
constexpr const char* kRequestIdParam = "Request";

// An absent key and text that fails isStorableText both give none, but an empty value comes back
// as an empty string, so a caller that needs text must test for that itself.
std::optional<std::string> param(const PromoService::Query& query, const std::string& key) {
  const auto found = query.find(key);
  if (found == query.end() || !isStorableText(found->second)) return std::nullopt;
  return found->second;
}

PromoService::Answer result(int code, int status = 200) {
  Json body = Json::object();
  body["Result"] = code;
  return {status, body};
}

}  // namespace

PromoService::Answer PromoService::fault() { return result(kServerFault, 500); }

PromoService::Answer PromoService::getList(const Query& query) const {
  const auto type = param(query, "Type");
  if (type == "GetList_V2") return list(query);
  if (type == "SetPoint") return setPoint(query);
  return result(kBadRequest, 400);
}

PromoService::Answer PromoService::list(const Query& query) const {
  const auto manager = param(query, "ID");
  const auto userId = param(query, "User");
  const auto myPackage = param(query, "MyPackage");
  if (!userId || !myPackage) return result(kBadRequest, 400);
  // A missing ID compares unequal to any string, so it is refused here too. The answer still holds
  // an empty list beside its Result.
  if (manager != managerId_) {
    Answer answer = result(kBadManager);
    answer.body["list"] = Json::array();
    return answer;
  }
  Json list = Json::array();
  for (const auto& offer : games_.offers(*myPackage, *userId)) {
    Json item = Json::object();
    item["AppName"] = offer.game.name;
    item["Package"] = offer.game.package;
    item["Icon"] = offer.game.iconUrl;
    item["Featured"] = offer.game.featured ? kFeatured : kNotFeatured;
    item["Result"] = offer.rewarded ? kAlreadyRewarded : kFirstReward;
    list.push_back(std::move(item));
  }
  Json body = Json::object();
  body["list"] = std::move(list);
  return {200, body};
}

PromoService::Answer PromoService::setPoint(const Query& query) const {
  const auto manager = param(query, "ID");
  const auto userId = param(query, "User");
  const auto myPackage = param(query, "MyPackage");
  const auto package = param(query, "Package");
  // The game's id of this claim, carried back in the answer; absent from older games.
  const auto requestId = param(query, kRequestIdParam).value_or("");
  // The fallback to an empty id hides why it is empty, so contains tells an older game's claim
  // from one whose id was sent empty or unstorable. Without it such an id would pass as no id.
  if (query.contains(kRequestIdParam) && !isRequestId(requestId)) return result(kBadRequest, 400);
  // Used for the answers from here on, so refusals carry the id back as well as rewards.
  const auto answer = [&requestId](int code) {
    Answer given = result(code);
    if (!requestId.empty()) given.body[kRequestIdParam] = requestId;
    return given;
  };
  if (manager != managerId_) return answer(kBadManager);
  if (!userId || userId->empty()) return answer(kBadUser);
  if (!myPackage || !package || myPackage->empty()) return answer(kBadPackage);
  switch (games_.reward(*myPackage, *userId, *package, unixNow(), requestId)) {
    case PromoStore::Reward::First: return answer(kFirstReward);
    case PromoStore::Reward::Already: return answer(kAlreadyRewarded);
    case PromoStore::Reward::UnknownGame: return answer(kBadPackage);
  }
  // Reached only if reward gives a value outside the three cases above.
  return result(kBadRequest, 400);
}
