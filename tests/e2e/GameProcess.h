#pragma once
// The real `stovanel` run headless by a test, its log read through a pipe.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// One run of the game, its log read through a pipe.
class GameProcess {
 public:
  explicit GameProcess(const std::vector<std::string>& arguments) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
      return;
    }
    mn_Pid = fork();
    if (mn_Pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      setenv("SDL_AUDIODRIVER", "dummy", 0);
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      dup2(ends[1], STDOUT_FILENO);
      dup2(ends[1], STDERR_FILENO);
      std::vector<char*> argv{const_cast<char*>(STOVANEL_GAME_BIN)};
      for (const auto& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
      }
      argv.push_back(nullptr);
      execv(STOVANEL_GAME_BIN, argv.data());
      _exit(127);
    }
    close(ends[1]);
    mn_Output = ends[0];
  }
  ~GameProcess() {
    if (mn_Pid > 0) {
      ::kill(mn_Pid, SIGKILL);
      waitpid(mn_Pid, nullptr, 0);
    }
    if (mn_Output >= 0) {
      close(mn_Output);
    }
  }
  // Reads the log until it holds `text`; false when the run ended or time ran out first.
  bool waitForLog(const std::string& text, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (mstr_Log.find(text) == std::string::npos && readMore(deadline)) {
    }
    return mstr_Log.find(text) != std::string::npos;
  }
  // Sends the signal, reads the log to its end and waits for the exit; the exit code, or
  // 128 + the signal that ended it.
  int stopWith(int signal) {
    ::kill(mn_Pid, signal);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (readMore(deadline)) {
    }
    int status = 0;
    const pid_t done = waitpid(mn_Pid, &status, 0);
    mn_Pid = -1;
    if (done < 0) {
      return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  const std::string& log() const { return mstr_Log; }

 private:
  // False at the end of the log or past the deadline.
  bool readMore(std::chrono::steady_clock::time_point deadline) {
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{mn_Output, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) {
        continue;
      }
      char buffer[512];
      const ssize_t got = read(mn_Output, buffer, sizeof buffer);
      if (got <= 0) {
        return false;
      }
      mstr_Log.append(buffer, static_cast<std::size_t>(got));
      return true;
    }
    return false;
  }

  pid_t mn_Pid = -1;
  int mn_Output = -1;
  std::string mstr_Log;
};

// A new empty folder for one run's saves, removed afterwards.
struct DataFolder {
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stovanel-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      path = pattern;
    }
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};
