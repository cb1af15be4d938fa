/*
 * Runs the real server program with start arguments it has to turn down and checks that it ends
 * with an error code of its own. The helper forks, replaces the child with the server and blocks
 * until it exits; the test hands it one row of arguments at a time and judges the status.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// The exit status of stovanel-server run with these arguments, its output discarded.
int exitStatusOf(const std::vector<std::string>& arguments) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv = {const_cast<char*>(STOVANEL_SERVER_BIN)};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execv(STOVANEL_SERVER_BIN, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A normal exit gives a code from 0 to 255, which leaves -1 free to mean that a signal ended the
  // process.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServerStart, RefusesWhatItCannotServe) {
  const std::string folder = std::filesystem::temp_directory_path() / "stovanel-start-test";
  // A row's name only labels its failure message. 70000 is past 65535, the highest TCP port.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"no database", {"--listen", "127.0.0.1:0"}},
      {"unknown database", {"--db", "mysql://127.0.0.1/x"}},
      {"sqlite without a path", {"--db", "sqlite:"}},
      {"listen without a port", {"--listen", "127.0.0.1", "--db", "sqlite:" + folder + "/a.sqlite"}},
      {"port out of range", {"--listen", "127.0.0.1:70000", "--db", "sqlite:" + folder + "/a.sqlite"}},
      {"unreachable PostgreSQL", {"--db", "postgresql://nobody@127.0.0.1:1/none"}},
  };
  for (const auto& [name, arguments] : cases) {
    const int status = exitStatusOf(arguments);
    EXPECT_NE(status, 0) << name;
    EXPECT_NE(status, -1) << name << ": crashed";
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
