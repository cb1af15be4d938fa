#pragma once
#include <bit>
#include <cstdint>
#include <type_traits>

#include "platform/ValueMask.h"

// Protected value cells: every number that matters to the economy lives in one of
// these, masked with a per-cell key that is renewed on every write.
class SecureValue {};

namespace secure_detail {
template <typename T>
struct Bits;
template <> struct Bits<std::int32_t> { using type = std::uint32_t; };
template <> struct Bits<std::int64_t> { using type = std::uint64_t; };
template <> struct Bits<std::uint64_t> { using type = std::uint64_t; };
template <> struct Bits<float> { using type = std::uint32_t; };
template <> struct Bits<double> { using type = std::uint64_t; };
template <> struct Bits<bool> { using type = std::uint8_t; };

// One masked value: the stored word is the value's bit pattern XOR a key, and the key
// itself is kept rotated so neither word alone reveals the value.
template <typename T>
class Masked {
 public:
  using Word = typename Bits<T>::type;

  T read() const noexcept {
    const Word key = static_cast<Word>(std::rotr(mn_Key, 17));
    return fromBits(static_cast<Word>(mn_Masked ^ key));
  }

  void write(T value) noexcept {
    const std::uint64_t fresh = ValueMask::nextKey();
    mn_Key = std::rotl(fresh, 17);
    mn_Masked = static_cast<Word>(toBits(value) ^ static_cast<Word>(fresh));
  }

 private:
  static Word toBits(T value) noexcept {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? 1 : 0;
    } else {
      return std::bit_cast<Word>(value);
    }
  }
  static T fromBits(Word bits) noexcept {
    if constexpr (std::is_same_v<T, bool>) {
      return bits != 0;
    } else {
      return std::bit_cast<T>(bits);
    }
  }

  std::uint64_t mn_Key = 0;
  Word mn_Masked = 0;
};

// Integer sums wrap in two's complement: computed on the unsigned word so that the
// overflow is defined behaviour.
template <typename T>
T wrappingAdd(T a, T b) noexcept {
  if constexpr (std::is_integral_v<T>) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
  } else {
    return static_cast<T>(a + b);
  }
}

template <typename T>
class NumberCell : public SecureValue {
 public:
  NumberCell() noexcept { mn_Value.write(T{}); }
  T get() const noexcept { return mn_Value.read(); }
  void set(T value) noexcept { mn_Value.write(value); }
  void add(T amount) noexcept { set(wrappingAdd(get(), amount)); }

 private:
  Masked<T> mn_Value;
};
}  // namespace secure_detail

class SVInt : public secure_detail::NumberCell<std::int32_t> {};
class SVLong : public secure_detail::NumberCell<std::int64_t> {};
class SVULong : public secure_detail::NumberCell<std::uint64_t> {};
class SVFloat : public secure_detail::NumberCell<float> {};
class SVDouble : public secure_detail::NumberCell<double> {};

class SVBool : public SecureValue {
 public:
  SVBool() noexcept { mf_Value.write(false); }
  bool get() const noexcept { return mf_Value.read(); }
  void set(bool value) noexcept { mf_Value.write(value); }

 private:
  secure_detail::Masked<bool> mf_Value;
};
