#pragma once
#include "core/KesJson.h"
#include "server/storage/BackupStore.h"
#include "server/storage/PushStore.h"
#include "server/storage/SaveCommitter.h"

// The game server's own pages: save backups and push ids. Each takes the opened request
// body and gives the answer body; both travel sealed.
class GameService {
 public:
  GameService(SaveCommitter& saves, const BackupStore& backups, const PushStore& pushIds)
      : saves_(saves), backups_(backups), pushIds_(pushIds) {}

  Json userSave(const Json& request) const;
  Json userLoad(const Json& request) const;
  Json pushRegist(const Json& request) const;
  Json pushUnRegist(const Json& request) const;
  // Whether saves can be stored now: the database answers and takes writes. A balancer's
  // health check asks it every second or so, so it costs one small query and logs nothing.
  bool ready() const { return backups_.database().writable(); }

 private:
  SaveCommitter& saves_;
  const BackupStore& backups_;
  const PushStore& pushIds_;
};
