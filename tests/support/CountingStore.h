/*
 * Stands in for saved preferences with one map of strings and 64-bit integers, which commit()
 * merges into and the typed getters read.
 */
#pragma once
#include <map>
#include <string>
#include <variant>

#include "platform/PreferenceStore.h"

// A preference store in memory that counts its commits: each save is one commit.
class CountingStore : public PreferenceStore {
 public:
  // The counter belongs to the caller and must outlive the store.
  explicit CountingStore(int* commits) : commits_(commits) {}
  bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
  std::optional<std::string> getString(const std::string& key) const override {
    auto it = values_.find(key);
    // A key holding the other type reads as absent here, although hasKey() reports it.
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
  }
  std::optional<std::int64_t> getInt(const std::string& key) const override {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::int64_t>(it->second)) return std::nullopt;
    return std::get<std::int64_t>(it->second);
  }
  bool commit(const std::vector<PreferenceEntry>& entries) override {
    for (const auto& e : entries) values_[e.key] = e.value;
    // Counts calls, not entries: saving three values together adds one.
    ++*commits_;
    return true;
  }

 private:
  int* commits_;
  std::map<std::string, std::variant<std::string, std::int64_t>> values_;
};
