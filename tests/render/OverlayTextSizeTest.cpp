#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/TextFit.h"

// The simulator plays games on several threads at once, and each shows house adverts
// whose labels are sized by the game's font: the font is measured safely from any number
// of threads together, and each gets the size it would alone.
TEST(OverlayTextSize, IsMeasuredFromManyThreadsAtOnce) {
  const std::string text = "지금 바로 플레이!";
  const int alone = TextFit::fontSize(text, 200.0f, 44);
  ASSERT_LT(alone, 44) << "the text is measured, not left at its largest size";
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 300; ++i) {
        wrong += TextFit::fontSize(text, 200.0f, 44) != alone ? 1 : 0;
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(wrong.load(), 0);
}
