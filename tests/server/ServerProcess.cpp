#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

// Runs a program with its own arguments (no shell), its output read through the pipe
// whose reading end is returned; input, when given, is what it reads on standard input.
// errors, when given, receives the reading end of its standard error's pipe.
pid_t spawn(const std::string& program, const std::vector<std::string>& arguments, int& output,
            const std::optional<std::string>& input = std::nullopt, int* errors = nullptr,
            const std::optional<std::string>& logFile = std::nullopt) {
  int pipeEnds[2];
  int errorEnds[2] = {-1, -1};
  if (errors && pipe2(errorEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  int inputEnds[2] = {-1, -1};
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  if (input && pipe2(inputEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    // A test that crashes leaves no server behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(pipeEnds[1], STDOUT_FILENO);
    if (errors) dup2(errorEnds[1], STDERR_FILENO);
    if (input) dup2(inputEnds[0], STDIN_FILENO);
    if (logFile) {
      const int log = open(logFile->c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (log >= 0) {
        dup2(log, STDERR_FILENO);
        close(log);
      }
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  output = pipeEnds[0];
  if (errors) {
    close(errorEnds[1]);
    *errors = errorEnds[0];
  }
  if (input) {
    close(inputEnds[0]);
    // Short texts (a password) fit the pipe whole, so this never waits on the reader.
    const ssize_t written = write(inputEnds[1], input->data(), input->size());
    close(inputEnds[1]);
    if (written != static_cast<ssize_t>(input->size())) throw std::runtime_error("write");
  }
  return pid;
}

// The port after the last colon of the line holding marker, or 0.
int portAfter(const std::string& lines, const std::string& marker) {
  const auto at = lines.find(marker);
  if (at == std::string::npos) return 0;
  const auto end = lines.find('\n', at);
  const auto colon = lines.rfind(':', end);
  return colon == std::string::npos || colon < at ? 0 : std::atoi(lines.c_str() + colon + 1);
}

int waitFor(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ServerProcess::ServerProcess(std::string databaseUrl, std::vector<std::string> extraArguments,
                             std::optional<std::string> logFile)
    : databaseUrl_(std::move(databaseUrl)), extraArguments_(std::move(extraArguments)), logFile_(std::move(logFile)) {
  start();
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) stop();
}

void ServerProcess::start() {
  // A restart listens where the last run did, as a server coming back after a fault would.
  std::vector<std::string> arguments = {"--listen", "127.0.0.1:" + std::to_string(port_), "--db", databaseUrl_};
  arguments.insert(arguments.end(), extraArguments_.begin(), extraArguments_.end());
  int output = -1;
  pid_ = spawn(STOVANEL_SERVER_BIN, arguments, output, std::nullopt, nullptr, logFile_);
  // The server prints "… listening on http://127.0.0.1:PORT" once it accepts requests,
  // and "… console on http://127.0.0.1:PORT" after it when the console is on.
  const bool console = std::find(arguments.begin(), arguments.end(), "--admin-listen") != arguments.end();
  const std::size_t linesWanted = console ? 2 : 1;
  std::string lines;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::count(lines.begin(), lines.end(), '\n') < static_cast<std::ptrdiff_t>(linesWanted) &&
         std::chrono::steady_clock::now() < deadline) {
    pollfd ready{output, POLLIN, 0};
    if (poll(&ready, 1, 200) <= 0) continue;
    char buffer[256];
    const ssize_t got = read(output, buffer, sizeof buffer);
    if (got <= 0) break;
    lines.append(buffer, static_cast<std::size_t>(got));
  }
  close(output);
  port_ = portAfter(lines, "listening on");
  consolePort_ = console ? portAfter(lines, "console on") : 0;
  if (port_ == 0 || (console && consolePort_ == 0)) {
    ::kill(pid_, SIGKILL);
    waitFor(pid_);
    pid_ = -1;
    throw std::runtime_error("stovanel-server did not start: " + lines);
  }
}

std::string ServerProcess::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void ServerProcess::kill() {
  ::kill(pid_, SIGKILL);
  waitFor(pid_);
  pid_ = -1;
}

int ServerProcess::stop() {
  ::kill(pid_, SIGTERM);
  const int status = waitFor(pid_);
  pid_ = -1;
  return status;
}

AdminRun runAdmin(const std::string& databaseUrl, const std::vector<std::string>& arguments,
                  const std::optional<std::string>& input) {
  std::vector<std::string> all = {"--db", databaseUrl};
  all.insert(all.end(), arguments.begin(), arguments.end());
  int output = -1;
  int errors = -1;
  const pid_t pid = spawn(STOVANEL_ADMIN_BIN, all, output, input, &errors);
  AdminRun run;
  // What it says on standard error is a line or two: it never fills its pipe while
  // standard output is read.
  for (const auto& [fd, text] : {std::pair{output, &run.output}, std::pair{errors, &run.errors}}) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) text->append(buffer, static_cast<std::size_t>(got));
    close(fd);
  }
  run.exitCode = waitFor(pid);
  return run;
}
