/*
 * Handles the save, load and push registration requests. Each handler reads its required fields,
 * answers BadRequest or BadUser before touching storage, and then turns the storage result into a
 * game answer.
 */
#include "server/services/GameService.h"

#include "server/services/GameAnswer.h"
#include "server/services/RequestFields.h"
#include "server/storage/Clock.h"

namespace {

bool isPlatform(const std::string& platform) {
  return platform == "AOS" || platform == "IOS" || platform == "PC";
}

}  // namespace

Json GameService::userSave(const Json& request) const {
  // Not const, because the id and the save data are moved into the store below.
  auto userId = requiredField(request, "USERID");
  auto data = requiredField(request, "SAVEDATA");
  if (!userId || !data) return gameAnswer(GameResult::BadRequest);
  // The game sends the empty id when the player is not signed in.
  if (userId->empty()) return gameAnswer(GameResult::BadUser);
  // Empty data is refused, so it never reaches the store as a player's save.
  if (data->empty()) return gameAnswer(GameResult::BadRequest);
  if (!saves_.save(std::move(*userId), std::move(*data))) return gameAnswer(GameResult::ServerFault);
  return gameAnswer(GameResult::Ok);
}

Json GameService::userLoad(const Json& request) const {
  const auto userId = requiredField(request, "USERID");
  // Every answer from here on names SAVEDATA, so the member is present, though empty, on refusals
  // too.
  if (!userId) return gameAnswer(GameResult::BadRequest, "SAVEDATA");
  if (userId->empty()) return gameAnswer(GameResult::BadUser, "SAVEDATA");
  const auto data = backups_.loadLatest(*userId);
  if (!data) return gameAnswer(GameResult::NoBackup, "SAVEDATA");
  return gameAnswer(GameResult::Ok, "SAVEDATA", *data);
}

Json GameService::pushRegist(const Json& request) const {
  const auto pushId = requiredField(request, "PUSHID");
  const auto region = requiredField(request, "REGION");
  const auto platform = requiredField(request, "PLATFORM");
  // The region may be empty but must be present, whereas the id must have text and the platform
  // must match one of the three names exactly, case included.
  if (!pushId || !region || !platform || pushId->empty() || !isPlatform(*platform)) {
    return gameAnswer(GameResult::BadRequest);
  }
  pushIds_.registerId(*pushId, *region, *platform, unixNow());
  return gameAnswer(GameResult::Ok);
}

Json GameService::pushUnRegist(const Json& request) const {
  const auto pushId = requiredField(request, "PUSHID");
  if (!pushId || pushId->empty()) return gameAnswer(GameResult::BadRequest);
  pushIds_.unregisterId(*pushId);
  // The answer does not depend on whether the id was registered, as no result of the call is
  // looked at.
  return gameAnswer(GameResult::Ok);
}
