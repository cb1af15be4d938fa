/*
 * Pins down what the masked number cells promise: a value read back equals the value written, sums
 * behave as in the plain type of the same width, and the plain bits do not lie in the cell's
 * memory. The value tests use only set(), add() and get(), while the memory test copies a cell's
 * raw bytes and searches or compares them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/SecureValue.h"

namespace {
template <typename Cell>
std::vector<unsigned char> bytesOf(const Cell& cell) {
  std::vector<unsigned char> out(sizeof(Cell));
  std::memcpy(out.data(), &cell, sizeof(Cell));
  return out;
}

// True when the plain bit pattern of `value` lies anywhere in the cell's memory.
template <typename Cell, typename T>
bool holdsPlainPattern(const Cell& cell, T value) {
  const auto bytes = bytesOf(cell);
  unsigned char pattern[sizeof(T)];
  std::memcpy(pattern, &value, sizeof(T));
  // Every byte offset is tried, aligned or not. Adding on the left keeps the unsigned sum from
  // dropping below zero when the cell is smaller than the pattern.
  for (size_t i = 0; i + sizeof(T) <= bytes.size(); ++i) {
    if (std::memcmp(bytes.data() + i, pattern, sizeof(T)) == 0) {
      return true;
    }
  }
  return false;
}

template <typename Cell>
class IntegerCellTest : public ::testing::Test {};
using IntegerCells = ::testing::Types<SVInt, SVLong, SVULong>;
// Each test of this suite runs once per listed cell type, so a new integer cell is covered by
// adding it to the list.
TYPED_TEST_SUITE(IntegerCellTest, IntegerCells);
}  // namespace

TEST(SecureValueTest, NewCellsReadTheirInitialValue) {
  EXPECT_EQ(SVInt().get(), 0);
  EXPECT_EQ(SVLong().get(), 0);
  EXPECT_EQ(SVULong().get(), 0u);
  EXPECT_EQ(SVFloat().get(), 0.0f);
  EXPECT_EQ(SVDouble().get(), 0.0);
  EXPECT_FALSE(SVBool().get());
}

TYPED_TEST(IntegerCellTest, ExtremesRoundTripAndSumsWrap) {
  using T = decltype(TypeParam().get());
  using L = std::numeric_limits<T>;
  TypeParam cell;
  for (T v : {L::min(), static_cast<T>(L::min() + 1), T{0}, T{1}, static_cast<T>(L::max() - 1), L::max()}) {
    cell.set(v);
    EXPECT_EQ(cell.get(), v);
  }
  cell.set(L::max());
  cell.add(T{1});
  EXPECT_EQ(cell.get(), L::min()) << "the sum wraps in the cell's own width";
  cell.set(L::min());
  // For the unsigned cell -1 converts to the largest value, and 0 plus that is again the maximum,
  // so one expectation serves signed and unsigned cells alike.
  cell.add(static_cast<T>(-1));
  EXPECT_EQ(cell.get(), L::max());
}

TEST(SecureValueTest, NegativeAmountsSubtractAndCellsDoNotClamp) {
  struct Case {
    std::int64_t held, amount, expected;
  };
  for (const Case& c : {Case{1000, -250, 750}, Case{500, -900, -400}, Case{0, 0, 0}}) {
    SVLong cell;
    cell.set(c.held);
    cell.add(c.amount);
    EXPECT_EQ(cell.get(), c.expected) << c.held << " + " << c.amount;
  }
  SVInt i;
  i.set(2'147'483'647);
  i.add(1);
  // Written as a subtraction because 2,147,483,648 does not fit an int, so its negative cannot be
  // written as one int literal.
  EXPECT_EQ(i.get(), -2'147'483'647 - 1);
}

TEST(SecureValueTest, FloatsKeepEveryBitAndAddInTheirOwnPrecision) {
  SVFloat f;
  for (float v : {-0.0f, 1e-38f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity()}) {
    f.set(v);
    // -0.0 compares equal to 0.0, so only the sign bit shows that the sign survived.
    EXPECT_EQ(std::signbit(f.get()), std::signbit(v));
    EXPECT_EQ(f.get(), v);
  }
  f.set(std::numeric_limits<float>::quiet_NaN());
  // NaN is unequal even to itself, so it cannot be checked with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(f.get()));

  f.set(16777216.0f);  // 2^24: adding 1 is lost in 32 bits
  f.add(1.0f);
  EXPECT_EQ(f.get(), 16777216.0f);
  SVDouble d;
  d.set(16777216.0);
  d.add(1.0);
  EXPECT_EQ(d.get(), 16777217.0);
}

TEST(SecureValueTest, TheValueIsNeverHeldPlainAndIsMaskedAfreshOnEveryWrite) {
  SVLong gold;
  const std::int64_t amount = 0x0123456789ABCDEFLL;
  gold.set(amount);
  EXPECT_FALSE(holdsPlainPattern(gold, amount));
  const auto before = bytesOf(gold);
  gold.set(amount);
  EXPECT_NE(bytesOf(gold), before) << "the same value written twice looks different in memory";
  EXPECT_EQ(gold.get(), amount);

  SVFloat f;
  f.set(1234.5f);
  EXPECT_FALSE(holdsPlainPattern(f, 1234.5f));
  // A bool's pattern is a single byte that could turn up in a mask by chance, so here only the
  // change between two equal writes is checked.
  SVBool b;
  b.set(true);
  const auto first = bytesOf(b);
  b.set(true);
  EXPECT_NE(bytesOf(b), first);
  EXPECT_TRUE(b.get());
}
