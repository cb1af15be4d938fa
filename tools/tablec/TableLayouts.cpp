/*
 * Keeps the field list of each table and picks one by table name. The order and kinds in a list
 * are the binary format itself, because the compiler writes and reads records by walking it, and
 * the names must match the source's header row. Changing a list therefore changes which sources
 * and built tables are accepted.
 */
#include "TableLayouts.h"

namespace {
using K = FieldKind;

// Both fields are fixed in size, so each record takes exactly 8 bytes.
const std::vector<FieldLayout> kBlock = {{"mn_Index", K::Int32}, {"mn_HP", K::Int32}};

// A name's prefix does not settle its kind: msv_Attack is a 4-byte number, while msv_Price is
// stored as text.
const std::vector<FieldLayout> kWeapon = {
    {"mn_Index", K::Int32},         {"msv_Attack", K::Int32},   {"mstr_PrefabName", K::Text},
    {"mstr_Name", K::Text},         {"msv_Price", K::LongText}, {"msv_Percent", K::FloatText},
};

const std::vector<FieldLayout> kUpgrade = {
    {"mn_Index", K::Int32},       {"mn_Type", K::Int32},       {"msv_Value", K::FloatText},
    {"msv_Value2", K::LongText},  {"mstr_Name", K::Text},      {"mstr_Explain", K::Text},
    {"msv_Price", K::LongText},   {"msv_Percent", K::FloatText},
};

const std::vector<FieldLayout> kTutorial = {
    {"mn_Index", K::Int32}, {"mstr_Title", K::Text}, {"mstr_Contents", K::Text}};

// The flag mbln_Open takes a full 4 bytes, and mn_ClearReward is 64-bit text unlike the other mn_
// fields here.
const std::vector<FieldLayout> kWorld = {
    {"mn_Index", K::Int32},
    {"mstr_Name", K::Text},
    {"mstr_WorldImage", K::Text},
    {"mf_PlayObjectZoom", K::FloatText},
    {"mn_GoodsMax", K::Int32},
    {"mbln_Open", K::Int32},
    {"mn_PriceType", K::Int32},
    {"mstr_PriceString", K::Text},
    {"mn_PriceTypeIOS", K::Int32},
    {"mstr_PriceStringIOS", K::Text},
    {"mf_BlockSizeMin", K::FloatText},
    {"mf_BlockSizeMax", K::FloatText},
    {"mn_ClearReward", K::LongText},
    {"mf_ClearRewardSuccess", K::FloatText},
};

// The last two texts of a pack row are stored and read but not used by the game.
const std::vector<FieldLayout> kPack = {
    {"mn_Index", K::Int32},    {"mstr_Name", K::Text},      {"mn_WorldStart", K::Int32},
    {"mn_WorldEnd", K::Int32}, {"mstr_Reserved1", K::Text}, {"mstr_Reserved2", K::Text},
};
}  // namespace

namespace TableLayouts {

// Names are matched exactly, including case, without folder or extension. The caller gets its own
// copy of the list.
std::optional<std::vector<FieldLayout>> forTable(std::string_view tableName) {
  if (tableName == "block_block") {
    return kBlock;
  }
  if (tableName == "block_weapon") {
    return kWeapon;
  }
  if (tableName == "block_upgrade") {
    return kUpgrade;
  }
  if (tableName == "block_tutorial") {
    return kTutorial;
  }
  if (tableName == "block_world" || tableName == "block_worldglobal" ||
      tableName == "block_world_amazon") {
    return kWorld;
  }
  // Any name with this prefix is accepted, not just those in tableNames, so a new pack table needs
  // no change here.
  if (tableName.starts_with("block_open_")) {
    return kPack;
  }
  return std::nullopt;
}

// The list is built on the first call, and the returned reference stays valid until the program
// ends.
const std::vector<std::string>& tableNames() {
  static const std::vector<std::string> names = {
      "block_block",         "block_weapon",        "block_upgrade",       "block_tutorial",
      "block_world",         "block_worldglobal",   "block_world_amazon",  "block_open_aos",
      "block_open_aos_global", "block_open_onestore", "block_open_amazon", "block_open_ios",
  };
  return names;
}

}  // namespace TableLayouts
