#pragma once
#include <optional>
#include <string>
#include <vector>

// One run of scripts/cluster.sh in a folder of its own, on a free range of loopback
// ports, stopped when the object goes, and deleted unless the test failed (its logs are
// then kept for a look).
class ClusterRun {
 public:
  struct Outcome {
    int exitCode = -1;
    std::string output;
  };

  ClusterRun();
  ~ClusterRun();
  ClusterRun(const ClusterRun&) = delete;
  ClusterRun& operator=(const ClusterRun&) = delete;

  // "start", "stop", "status", "kill NAME" or "revive NAME", with what it printed.
  Outcome run(const std::string& command) const;
  // Starts the whole cluster; the game's port, or none (its output in failure).
  std::optional<int> start(std::string& failure);
  // The member named in status as "running ROLE", or none.
  std::optional<std::string> memberWithRole(const std::string& role) const;
  // The game servers' database address, as stovanel-admin takes it.
  std::string databaseUrl() const;
  // Runs "stop", then names what of the cluster still runs: a port of its range that
  // answers, a process it recorded that lives on, a process whose command line names its
  // folder. Empty when nothing remains.
  std::vector<std::string> stopAndFindLeftovers() const;

 private:
  std::string folder_;
  int portBase_ = 0;
};
