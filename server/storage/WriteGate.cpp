/*
 * One flag under one mutex admits a single writer or a single pause at a time.
 */
#include "server/storage/WriteGate.h"

WriteGate::Writer::Writer(WriteGate& gate) : gate_(gate) {
  std::unique_lock lock(gate_.mutex_);
  gate_.changed_.wait(lock, [&] { return !gate_.held_ && gate_.pausesWaiting_ == 0; });
  gate_.held_ = true;
}

WriteGate::Writer::~Writer() { gate_.release(); }

WriteGate::Pause::Pause(WriteGate& gate) : gate_(gate) {
  std::unique_lock lock(gate_.mutex_);
  ++gate_.pausesWaiting_;
  gate_.changed_.wait(lock, [&] { return !gate_.held_; });
  --gate_.pausesWaiting_;
  gate_.held_ = true;
}

WriteGate::Pause::~Pause() { gate_.release(); }

void WriteGate::release() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  // Wakes all waiters, since a single wake could reach a writer still barred by a waiting pause
  // and be lost.
  changed_.notify_all();
}
