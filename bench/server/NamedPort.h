#pragma once
#include <optional>
#include <string>

// A NAME=NUMBER option of the load benches: a target's port, console port or process id.
struct NamedPort {
  std::string name;
  int port = 0;
};

// NAME=NUMBER, or none (with a message naming the option) when the text is not one.
std::optional<NamedPort> namedPortOf(const std::string& option, const std::string& text);
