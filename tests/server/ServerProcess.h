#pragma once
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A real stovanel-server started for a test on 127.0.0.1 with a free port.
class ServerProcess {
 public:
  // logFile: where its log (standard error) goes instead of the test's own.
  ServerProcess(std::string databaseUrl, std::vector<std::string> extraArguments = {},
                std::optional<std::string> logFile = std::nullopt);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  // The console's port when started with --admin-listen, else 0.
  int consolePort() const { return consolePort_; }
  pid_t pid() const { return pid_; }
  std::string url() const;
  // Ends the process at once, as a crash or power cut would.
  void kill();
  // Stops it the orderly way and waits; the exit status.
  int stop();
  // Starts it again on the port it had (a free one the first time).
  void start();

 private:
  std::string databaseUrl_;
  std::vector<std::string> extraArguments_;
  std::optional<std::string> logFile_;
  pid_t pid_ = -1;
  int port_ = 0;
  int consolePort_ = 0;
};

// stovanel-admin's exit code and what it printed, on standard output and on standard error.
struct AdminRun {
  int exitCode = -1;
  std::string output;
  std::string errors;
};

// input, when given, is what it reads on standard input (a password).
AdminRun runAdmin(const std::string& databaseUrl, const std::vector<std::string>& arguments,
                  const std::optional<std::string>& input = std::nullopt);
