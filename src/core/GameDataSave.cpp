// The save document: GameData and the catalogues' progress as one JSON object, kept
// Base64-encoded in the preference store beside a keyed digest.
#include <string_view>

#include <spdlog/spdlog.h>

#include "core/GameData.h"
#include "core/KesJson.h"
#include "core/KesText.h"
#include "core/SaveDigest.h"
#include "core/SaveSections.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"

namespace {

// These three entries belong together: the Base64 text, its digest, and the index of the key that
// made the digest. load() needs all of them, so renaming one makes existing saves unreadable.
constexpr const char* kDataKey = "DATA";
constexpr const char* kDigestKey = "DATA_encryption_check";
constexpr const char* kKeyIndexKey = "DATA_used_key";

// Flags are saved as the texts "1" and "0", not as JSON booleans; JsonGetBool() reads them back as
// numbers.
const char* flag(bool value) { return value ? "1" : "0"; }

// The value's text: a string as it is, anything else as its JSON text.
std::string valueText(const nlohmann::ordered_json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// When getNumber gives no value the fallback stands in, so one unusable entry costs that field and
// not the whole load.
template <typename T>
T readNumber(const nlohmann::ordered_json& reader, const std::string& key, T fallback) {
  return KesJson::getNumber<T>(reader, key).value_or(fallback);
}

// A parsed document that is a JSON object, or none.
std::optional<nlohmann::ordered_json> parseDocument(const std::string& data) {
  // The last argument turns exceptions off, so broken text comes back as a discarded value. The
  // object check is still needed, because a bare number or an array is valid JSON too.
  nlohmann::ordered_json document = nlohmann::ordered_json::parse(data, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    return std::nullopt;
  }
  return document;
}

// Overwrites every saved field: a key the document lacks sets the fallback given here instead of
// keeping the current value. The keys must match those in save_string(), so a new saved field
// needs a line in both places.
void applyDocument(GameData& game, const nlohmann::ordered_json& reader) {
  GameSettings& settings = game.settings();
  PlayerHistory& history = game.history();
  GameBuffs& buffs = game.buffs();
  game.setGold(GameData::JsonGetLong(reader, "GOLD", 0));
  settings.setBGM(GameData::JsonGetBool(reader, "BGM", false));
  settings.setEffect(GameData::JsonGetBool(reader, "EFFECT", false));
  settings.setHighQuality(GameData::JsonGetBool(reader, "HIGHQUALITY", true));
  history.setSocialLogin(GameData::JsonGetBool(reader, "SOCIALLOGIN", false));
  history.setEvaluationTime(GameData::JsonGetFloat(reader, "EVALTIME", 3600.0f));
  history.setEvaluation(GameData::JsonGetBool(reader, "EVAL", false));
  game.worldMap().setZoom(GameData::JsonGetBool(reader, "WORLDZOOM", false));
  game.setRewardTime(GameData::JsonGetLong(reader, "LASTRUNTIME", -1));
  settings.setBatterySaveMode(GameData::JsonGetBool(reader, "BATTERY", false));
  history.setLanguageSorry(GameData::JsonGetBool(reader, "LANGUAGESORRY", false));
  settings.setPushService(GameData::JsonGetBool(reader, "PUSHSERVICE", false));
  // Percentage and time go in together because setGoldUp() replaces the pair. A saved time of 0
  // restores the percentage with the buff off.
  buffs.setGoldUp(GameData::JsonGetFloat(reader, "GOLDUPPERCENT", 0.0f),
                  GameData::JsonGetFloat(reader, "GOLDUPREMAINTIME", 0.0f));
  buffs.setSuccessUp(GameData::JsonGetFloat(reader, "SUCCESSUPPERCENT", 0.0f),
                     GameData::JsonGetFloat(reader, "SUCCESSUPREMAINTIME", 0.0f));
  game.setADCount(GameData::JsonGetInt(reader, "ADCOUNT"));
  game.setTouchCount(GameData::JsonGetInt(reader, "TOUCHCOUNT"));
  game.setObjectCount(GameData::JsonGetInt(reader, "ARTEFACTCOUNT"));
  game.setPlayTime(GameData::JsonGetFloat(reader, "PLAYTIME", 0.0f));
  game.setBlockBreak(GameData::JsonGetLong(reader, "BLOCKCOUNT", 0));
  game.setGoldTotal(GameData::JsonGetLong(reader, "GOLDTOTAL", 0));
  // The order matters: save_string() takes positions 1 and 2 from getScrollView() and 3 and 4 from
  // getOffset().
  game.worldMap().setScroll({GameData::JsonGetFloat(reader, "WORLDPOS1", 0.0f),
                             GameData::JsonGetFloat(reader, "WORLDPOS2", 0.0f)},
                            {GameData::JsonGetFloat(reader, "WORLDPOS3", 0.0f),
                             GameData::JsonGetFloat(reader, "WORLDPOS4", 0.0f)});
  // A section missing from the document is still read, with empty text.
  for (const std::string_view key : SaveSections::kKeys) {
    SaveSections::read(key, GameData::JsonGetString(reader, std::string(key)));
  }
}

// The stored Base64 text when its digest matches; none otherwise.
std::optional<std::string> readCheckedData(const PreferenceStore& store) {
  const auto value = store.getString(kDataKey);
  const auto digest = store.getString(kDigestKey);
  const auto keyIndex = store.getInt(kKeyIndexKey);
  // The index is range-checked as a 64-bit number before it is narrowed to int and handed to
  // matches(), so the order of these conditions counts. The digest is checked against the Base64
  // text, before anything is decoded.
  if (!value || !digest || !keyIndex || *keyIndex < 0 || *keyIndex >= SaveDigest::kKeyCount ||
      !SaveDigest::matches(*value, static_cast<int>(*keyIndex), *digest)) {
    spdlog::warn("Stored game does not match its digest; starting from the defaults");
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string GameData::save_string() {
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  const GameSettings& settings = m_Settings;
  const PlayerHistory& history = m_History;
  // Gold is written as decimal text, while BLOCKCOUNT and GOLDTOTAL below are JSON numbers.
  // JsonGetLong() reads both forms back.
  document["GOLD"] = std::to_string(msv_Gold.get());
  document["BGM"] = flag(settings.isBGM());
  document["EFFECT"] = flag(settings.isEffect());
  document["HIGHQUALITY"] = flag(settings.isHighQuality());
  document["ADCOUNT"] = msv_ADCount.get();
  document["TOUCHCOUNT"] = msv_TouchCount.get();
  document["ARTEFACTCOUNT"] = msv_ArtefactCount.get();
  document["BLOCKCOUNT"] = msv_BlockCount.get();
  document["GOLDTOTAL"] = msv_GoldTotal.get();
  document["PLAYTIME"] = static_cast<double>(msv_PlayTime.get());
  for (const std::string_view key : SaveSections::kKeys) {
    document[std::string(key)] = SaveSections::write(key);
  }
  document["SOCIALLOGIN"] = flag(history.isSocialLogin());
  document["EVALTIME"] = static_cast<double>(history.getEvaluationTime());
  document["EVAL"] = flag(history.isEvaluation());
  document["WORLDPOS1"] = static_cast<double>(m_WorldMap.getScrollView().x);
  document["WORLDPOS2"] = static_cast<double>(m_WorldMap.getScrollView().y);
  document["WORLDPOS3"] = static_cast<double>(m_WorldMap.getOffset().x);
  document["WORLDPOS4"] = static_cast<double>(m_WorldMap.getOffset().y);
  document["WORLDZOOM"] = flag(m_WorldMap.isZoom());
  document["LASTRUNTIME"] = msv_RewardTime.get();
  document["BATTERY"] = flag(settings.isBatterySaveMode());
  document["LANGUAGESORRY"] = flag(history.isLanguageSorry());
  document["PUSHSERVICE"] = flag(settings.isPushService());
  document["GOLDUPPERCENT"] = static_cast<double>(m_Buffs.getGoldUpPercent());
  document["GOLDUPREMAINTIME"] = static_cast<double>(m_Buffs.getGoldUpRemainTime());
  document["SUCCESSUPPERCENT"] = static_cast<double>(m_Buffs.getSuccessUpPercent());
  document["SUCCESSUPREMAINTIME"] = static_cast<double>(m_Buffs.getSuccessUpRemainTime());
  // dump() throws on text that is not valid UTF-8, so the section texts have to be UTF-8.
  return document.dump();
}

void GameData::save() {
  PreferenceStore* store = Preferences::store();
  if (store == nullptr) {
    spdlog::error("ERROR : no preference store open; the game was not saved");
    return;
  }
  // Encoded once and used for both entries, since the digest has to be made from exactly the text
  // that is stored.
  const std::string data = KesText::Base64Encode(save_string());
  // The chosen index is stored beside the digest so that load() can check with the same key. It
  // must stay below kKeyCount, or readCheckedData() refuses the save.
  const int keyIndex = Random::range(0, SaveDigest::kKeyCount);
  // All three entries in one transaction: a crash mid-save keeps the old save whole.
  if (!store->commit({{kDataKey, data},
                      {kDigestKey, SaveDigest::make(data, keyIndex)},
                      {kKeyIndexKey, std::int64_t{keyIndex}}})) {
    spdlog::error("ERROR : the game could not be saved");
  }
}

// Undoes save() in reverse: digest check, Base64, JSON, then the fields. All checks come before
// applyDocument(), so whenever this returns false the record is as it was.
bool GameData::load() {
  PreferenceStore* store = Preferences::store();
  // With no stored game, as on a first run, this returns quietly, before the digest warning can be
  // logged.
  if (store == nullptr || !store->hasKey(kDataKey)) {
    return false;
  }
  const auto data = readCheckedData(*store);
  if (!data || data->empty()) {
    return false;
  }
  const auto text = KesText::Base64Decode(*data);
  if (!text) {
    spdlog::error("ERROR : stored game is not Base64");
    return false;
  }
  const auto document = parseDocument(*text);
  if (!document) {
    spdlog::error("ERROR : stored game is not a JSON object");
    return false;
  }
  applyDocument(*this, *document);
  return true;
}

// Takes plain JSON, without the Base64 and digest that load() expects. Empty or broken text
// changes nothing, but any JSON object replaces the whole saved state: "{}" sets every field to
// its fallback.
void GameData::load_string(const std::string& data) {
  if (data.empty()) {
    return;
  }
  const auto document = parseDocument(data);
  if (!document) {
    spdlog::error("ERROR : game document is not a JSON object");
    return;
  }
  applyDocument(*this, *document);
}

// Snapshots the state as it is at the call, so it has to run before load() or play changes the
// record. Until it has run, restore_Default() does nothing.
void GameData::make_Default() { mstr_DefaultString = save_string(); }

// Changes the record in memory only; the stored game keeps the old state until the next save().
void GameData::restore_Default() { load_string(mstr_DefaultString); }

// A JSON string comes back without its quotes, a number such as 12 as "12", and a missing key as
// empty text.
std::string GameData::JsonGetString(const nlohmann::ordered_json& reader, const std::string& key) {
  return KesJson::JsonDataContainsKey(&reader, key) ? valueText(reader[key]) : std::string();
}

int GameData::JsonGetInt(const nlohmann::ordered_json& reader, const std::string& key) {
  return readNumber<int>(reader, key, 0);
}

std::int64_t GameData::JsonGetLong(const nlohmann::ordered_json& reader, const std::string& key,
                                   std::int64_t nDefault) {
  return readNumber<std::int64_t>(reader, key, nDefault);
}

std::uint64_t GameData::JsonGetULong(const nlohmann::ordered_json& reader, const std::string& key) {
  return readNumber<std::uint64_t>(reader, key, 0);
}

// Any nonzero number counts as true; the default is used only when no number can be read.
bool GameData::JsonGetBool(const nlohmann::ordered_json& reader, const std::string& key,
                           bool blnDefault) {
  const auto value = KesJson::getNumber<std::int64_t>(reader, key);
  return value ? *value != 0 : blnDefault;
}

float GameData::JsonGetFloat(const nlohmann::ordered_json& reader, const std::string& key,
                             float fDefault) {
  return readNumber<float>(reader, key, fDefault);
}
