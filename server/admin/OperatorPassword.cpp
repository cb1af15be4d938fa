/*
 * Gets a password from a terminal or a pipe and hands back either the password or the reason it
 * was refused. On a terminal the echo is switched off around each of the two questions, and both
 * ways of reading end in the same checks for presence and length.
 */
#include "server/admin/OperatorPassword.h"

#include <cstdio>
#include <iostream>

#include <fmt/format.h>
#include <termios.h>
#include <unistd.h>

namespace {

// One line from the terminal with its echo off, restored whatever happens.
std::optional<std::string> askQuietly(const std::string& prompt) {
  std::fprintf(stderr, "%s", prompt.c_str());
  termios before{};
  const bool quiet = tcgetattr(STDIN_FILENO, &before) == 0;
  if (quiet) {
    termios silent = before;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
  }
  std::string line;
  const bool read = static_cast<bool>(std::getline(std::cin, line));
  if (quiet) tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
  std::fprintf(stderr, "\n");
  if (!read) return std::nullopt;
  return line;
}

}  // namespace

OperatorPassword OperatorPassword::read(const std::string& name) {
  std::optional<std::string> password;
  if (isatty(STDIN_FILENO) != 0) {
    password = askQuietly(fmt::format("password for {}: ", name));
    const auto again = askQuietly("the same again: ");
    // Input that ends at the second question leaves again empty, which differs from any password;
    // an end at the first falls through to the check below.
    if (password && again != password) return {std::nullopt, "the two passwords differ"};
  } else {
    std::string line;
    if (std::getline(std::cin, line)) password = line;
  }
  if (!password) return {std::nullopt, "no password given"};
  if (password->size() < kShortest) {
    return {std::nullopt, fmt::format("a password needs at least {} characters", kShortest)};
  }
  return {password, {}};
}
