/*
 * Keeps the waiting ids as one JSON object, from subject to id, written whole to the preference
 * store under a single key. With a store present the object is read afresh on every call, and
 * idFor and answered write it back only after changing it.
 */
#include "services/PendingRequests.h"

#include <spdlog/spdlog.h>

#include "core/KesJson.h"
#include "core/SecureRandom.h"
#include "platform/PreferenceStore.h"

namespace {

constexpr const char* kStoreKey = "PendingRequests";

// Without a store (a test's bare engine) the ids live for the run.
Json& unstored() {
  static Json ids = Json::object();
  return ids;
}

Json load() {
  const PreferenceStore* store = Preferences::store();
  if (store == nullptr) return unstored();
  const auto text = store->getString(kStoreKey);
  // Text that is absent, does not parse or is not an object reads as no ids waiting.
  auto parsed = text ? KesJson::parse(*text) : std::nullopt;
  return parsed && parsed->is_object() ? *parsed : Json::object();
}

void keep(const Json& ids) {
  PreferenceStore* store = Preferences::store();
  if (store == nullptr) {
    unstored() = ids;
    return;
  }
  if (!store->commit({{kStoreKey, ids.dump()}})) {
    spdlog::error("ERROR : the waiting requests could not be stored");
  }
}

}  // namespace

std::string PendingRequests::idFor(const std::string& subject) {
  Json ids = load();
  if (const auto waiting = KesJson::getText(ids, subject)) return *waiting;
  const std::string id = SecureRandom::hexId();
  ids[subject] = id;
  keep(ids);
  return id;
}

bool PendingRequests::isWaiting(const std::string& subject, const std::string& id) {
  // With nothing waiting getText gives no value, which equals no id; the first test refuses an
  // empty id even if one were stored.
  return !id.empty() && KesJson::getText(load(), subject) == id;
}

void PendingRequests::answered(const std::string& subject) {
  Json ids = load();
  if (!ids.contains(subject)) return;
  ids.erase(subject);
  keep(ids);
}
