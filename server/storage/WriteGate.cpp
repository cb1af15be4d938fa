#include "storage/WriteGate.h"

WriteGate::Writer::Writer(WriteGate& gate) : gate_(gate) {
  std::unique_lock lock(gate_.mutex_);
  gate_.changed_.wait(lock, [&] { return !gate_.held_ && gate_.pausesWaiting_ == 0; });
  gate_.held_ = true;
}

WriteGate::Writer::~Writer() {
  {
    std::lock_guard lock(gate_.mutex_);
    gate_.held_ = false;
  }
  gate_.changed_.notify_all();
}

WriteGate::Pause::Pause(WriteGate& gate) : gate_(gate) {
  std::unique_lock lock(gate_.mutex_);
  ++gate_.pausesWaiting_;
  gate_.changed_.wait(lock, [&] { return !gate_.held_; });
  --gate_.pausesWaiting_;
  gate_.held_ = true;
}

WriteGate::Pause::~Pause() {
  {
    std::lock_guard lock(gate_.mutex_);
    gate_.held_ = false;
  }
  gate_.changed_.notify_all();
}
