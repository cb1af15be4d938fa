/*
 * Runs the cluster script through the shell and learns what happened from its exit code and
 * printed text. The constructor picks a folder and a port base, and run adds both to every
 * command, so start, status, kill and stop all speak of the same cluster. Processes and ports are
 * then checked directly, through Linux's /proc and loopback sockets, without relying on the
 * script's word.
 */
#include "ClusterRun.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Tries to bind the port and lets it go again. Without SO_REUSEADDR a port still in TIME_WAIT
// counts as taken too. The answer holds only for the moment: nothing reserves the port afterwards.
bool portFree(int port) {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool free = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return free;
}

// Whether something listens on the loopback port (a closed socket's TIME_WAIT does not).
bool portAnswers(int port) {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool answers = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return answers;
}

// A live process: one that exists and is not a zombie waiting for its parent.
bool processLives(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  // A process that has ended has no stat file, so there is no line to read.
  if (!std::getline(stat, text)) return false;
  // The state letter follows the program name, which stands in parentheses and may contain one
  // itself. In \"42 (a) b) S 1\" the last one is the right one, and S stands two places after it.
  const auto close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

// The first number in a file (a pid file's, a postmaster.pid's first line), or 0.
int firstNumberIn(const std::filesystem::path& file) {
  std::ifstream in(file);
  int number = 0;
  in >> number;
  return in ? number : 0;
}

// The kernel separates arguments with zero bytes; spaces make the line fit to print. A process
// that has gone meanwhile gives an empty line.
std::string commandLineOf(const std::filesystem::path& process) {
  std::ifstream in(process / "cmdline", std::ios::binary);
  std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (char& c : line) c = c == '\0' ? ' ' : c;
  return line;
}

// The lowest port the system hands to outgoing connections, which could take one of the
// cluster's ports between the check and the bind.
int firstEphemeralPort() {
  std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
  // Stays in force when the range file cannot be opened.
  int low = 32768;
  range >> low;
  return low;
}

// A base whose 42 ports are all free, away from the script's default range and below the
// ports handed to outgoing connections.
int freePortBase() {
  // Leaves room for the whole range: with 32768 the highest base tried is below 32726, so its last
  // port, base + 41, stays under 32768.
  const int end = firstEphemeralPort() - 42;
  // The process id spreads the starting points, so test processes running side by side tend to try
  // different ranges: id 1234 starts at 20000 + 34 * 100 = 23400.
  for (int base = 20000 + (getpid() % 50) * 100; base < end; base += 100) {
    bool free = true;
    for (int port = base; port <= base + 41 && free; ++port) free = portFree(port);
    if (free) return base;
  }
  // No range was free; start takes 0 as a reason to refuse.
  return 0;
}

}  // namespace

ClusterRun::ClusterRun() {
  std::string pattern = (std::filesystem::temp_directory_path() / "stovanel-cluster-test.XXXXXX").string();
  // mkdtemp writes the real name over the X's in pattern. If it fails, folder_ stays empty, start
  // refuses and the destructor has nothing to do.
  if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
  portBase_ = freePortBase();
}

ClusterRun::~ClusterRun() {
  if (folder_.empty()) return;
  // Stopped before the folder is deleted, so the cluster's processes do not lose their files while
  // running. It also runs when a test has already stopped the cluster.
  run("stop");
  // Asks about the test now running, so the object has to go out of scope inside its test.
  if (::testing::Test::HasFailure()) {
    std::printf("the cluster's folder, with its logs, is kept in %s\n", folder_.c_str());
    return;
  }
  // With an error code the deletion does not throw for a file it cannot remove, which a destructor
  // must not let out.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

ClusterRun::Outcome ClusterRun::run(const std::string& command) const {
  // The folder and build paths are the test's own, without spaces or quotes.
  const std::string line = "bash " STOVANEL_CLUSTER_SCRIPT " " + command + " --dir " + folder_ +
                           " --build " STOVANEL_BUILD_DIR " --port-base " + std::to_string(portBase_) + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(line.c_str(), "r");
  // The outcome keeps its exit code of -1, so a shell that could not be started does not look like
  // success.
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) outcome.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  // A shell ended by a signal has no exit code and is reported as -1 as well.
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::optional<int> ClusterRun::start(std::string& failure) {
  if (folder_.empty() || portBase_ == 0) {
    failure = "no folder or no free range of ports for the cluster";
    return std::nullopt;
  }
  const Outcome started = run("start");
  static const std::regex address(R"(game address http://127\.0\.0\.1:(\d+))");
  std::smatch match;
  // The match refers into started.output, so that text has to stay alive until the port is taken
  // from it.
  if (started.exitCode != 0 || !std::regex_search(started.output, match, address)) {
    failure = started.output;
    return std::nullopt;
  }
  return std::stoi(match[1]);
}

std::optional<std::string> ClusterRun::memberWithRole(const std::string& role) const {
  std::istringstream lines(run("status").output);
  std::string line;
  while (std::getline(lines, line)) {
    const auto space = line.find(' ');
    // A line such as \"pg1 running primary\" is split at its first space, and the rest must equal
    // the wanted state exactly. The first such member is returned.
    if (space != std::string::npos && line.substr(space + 1) == "running " + role) return line.substr(0, space);
  }
  return std::nullopt;
}

std::string ClusterRun::databaseUrl() const {
  std::ifstream file(folder_ + "/db-url");
  std::string url;
  std::getline(file, url);
  return url;
}

std::vector<std::string> ClusterRun::stopAndFindLeftovers() const {
  // Taken before stop, which removes the pid files of what it ended.
  std::vector<std::pair<std::string, int>> recorded;
  std::error_code error;
  // With the error code, a missing run folder gives an empty loop instead of an exception.
  for (const auto& file : std::filesystem::directory_iterator(folder_ + "/run", error)) {
    if (file.path().extension() == ".pid") recorded.emplace_back(file.path().stem().string(), firstNumberIn(file));
  }
  for (const char* member : {"pg1", "pg2"}) {
    // PostgreSQL writes its own process id on the first line of this file. A missing file gives 0
    // and is not recorded.
    const int postmaster = firstNumberIn(folder_ + "/" + member + "/data/postmaster.pid");
    if (postmaster > 0) recorded.emplace_back(std::string(member) + "'s PostgreSQL", postmaster);
  }
  const Outcome stopped = run("stop");
  std::vector<std::string> leftovers;
  if (stopped.exitCode != 0) leftovers.push_back("stop failed: " + stopped.output);
  for (int port = portBase_; port <= portBase_ + 41; ++port) {
    if (portAnswers(port)) leftovers.push_back("port " + std::to_string(port) + " still answers");
  }
  for (const auto& [part, pid] : recorded) {
    if (pid > 0 && processLives(pid)) leftovers.push_back(part + " (pid " + std::to_string(pid) + ") still runs");
  }
  // Catches processes that left no pid file, as long as the cluster's folder appears in their
  // command line.
  for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = process.path().filename().string();
    // Only directories named wholly in digits are processes; the test comes before stoi, which
    // would throw on a name like \"self\".
    if (name.find_first_not_of("0123456789") != std::string::npos || !processLives(std::stoi(name))) continue;
    const std::string line = commandLineOf(process.path());
    if (line.find(folder_) != std::string::npos) {
      leftovers.push_back("pid " + name + " of the folder still runs: " + line);
    }
  }
  return leftovers;
}
