#pragma once
#include <condition_variable>
#include <mutex>

// Lets this process's SQLite writers take turns without polling, and lets the log
// checkpointer claim a moment with no write open. SQLite allows one writer at a time
// anyway; waiting here wakes the next writer at once instead of after the busy handler's
// sleep, and a pause for the checkpointer is served before any writer still waiting.
class WriteGate {
 public:
  // Held for the life of one write transaction.
  class Writer {
   public:
    explicit Writer(WriteGate& gate);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

   private:
    WriteGate& gate_;
  };

  // Held while no write may start or be open.
  class Pause {
   public:
    explicit Pause(WriteGate& gate);
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

   private:
    WriteGate& gate_;
  };

 private:
  // Ends a write or a pause and lets the next one in.
  void release();

  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  int pausesWaiting_ = 0;
};
