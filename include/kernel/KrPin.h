// include/kernel/KrPin.h
//
// The pinning cast: a value clamped into the range of a narrower numeric type
// before it is converted, instead of overflowing it. Pin<P>(owner, value)
// returns the value, still of its own type S, within the range of the pin
// type P. Misuse is explained to the developer in a stop of the owner, and the
// value then passes unclamped: pinning with a type larger than kMaxPinSize
// bytes, between identical types, or to a type whose range holds every value
// of the source (no pin is needed there).
//
//   Pin<int16_t>(owner, 40000.0);            // 32767.0
//   Pin<int16_t>(owner, -40000.0);           // -32768.0
//   Pin<float>(owner, -1e39);                // -3.4028234663852886e38
//   Pin<uint8_t>(owner, int32_t{-5});        // 0
//   Pin<double>(owner, 5.0);                 // 5.0, after the identical-types stop
#pragma once

#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>

#include "kernel/BnDebug.h"

// The largest size in bytes of a pin or source type that Pin supports.
inline constexpr size_t kMaxPinSize = 8;

// The misuses of Pin, each with its own explanation.
enum class PinMisuse {
  kLargerThanSupported, // a type of more than kMaxPinSize bytes
  kIdenticalTypes,      // the pin type is the source type
  kToLargerType,        // the pin type's range holds every source value
};

// Explains the misuse in a stop of the owner: a text of several lines, each
// ending in a newline, handed to DebugStop with the format "%s".
//
//   ReportPinMisuse(owner, PinMisuse::kIdenticalTypes);
//   // "PINNING BETWEEN IDENTICAL TYPES. PLEASE STOP AND EVALUATE.\n\n..."
void ReportPinMisuse(const TDebugObject& owner, PinMisuse misuse);

namespace pin_detail {

// 2^n in T, exactly.
template <typename T> constexpr T PowerOfTwo(int n) {
  T power = 1;
  for (int i = 0; i < n; ++i) {
    power *= 2;
  }
  return power;
}

// Whether every value of S lies within P's range.
template <typename P, typename S> constexpr bool RangeHolds() {
  using PLimits = std::numeric_limits<P>;
  using SLimits = std::numeric_limits<S>;
  if constexpr (std::is_integral_v<P> && std::is_integral_v<S>) {
    return std::cmp_less_equal(PLimits::lowest(), SLimits::lowest()) &&
           std::cmp_greater_equal(PLimits::max(), SLimits::max());
  } else if constexpr (std::is_integral_v<P>) {
    return false; // no integer type holds a floating type's range
  } else if constexpr (std::is_integral_v<S>) {
    return PLimits::max_exponent > SLimits::digits;
  } else {
    return PLimits::max_exponent >= SLimits::max_exponent;
  }
}

// Whether S has values above P's largest and below P's smallest. A
// floating S passes every narrower range on both sides.
template <typename P, typename S> constexpr bool PassesAbove() {
  if constexpr (std::is_integral_v<P> && std::is_integral_v<S>) {
    return std::cmp_greater(std::numeric_limits<S>::max(), std::numeric_limits<P>::max());
  } else {
    return true;
  }
}
template <typename P, typename S> constexpr bool PassesBelow() {
  if constexpr (std::is_integral_v<P> && std::is_integral_v<S>) {
    return std::cmp_less(std::numeric_limits<S>::lowest(), std::numeric_limits<P>::lowest());
  } else {
    return true;
  }
}

// P's largest value as the largest S not above it: an integer limit wider
// than a floating S's significand would round up, beyond P. Only for a P
// whose largest value S passes.
template <typename P, typename S> constexpr S UpperLimit() {
  using PLimits = std::numeric_limits<P>;
  using SLimits = std::numeric_limits<S>;
  if constexpr (std::is_integral_v<P> && std::is_floating_point_v<S> &&
                PLimits::digits > SLimits::digits) {
    return PowerOfTwo<S>(PLimits::digits) - PowerOfTwo<S>(PLimits::digits - SLimits::digits);
  } else {
    return static_cast<S>(PLimits::max());
  }
}

// P's smallest value in S: the most negative integer (exact in any S that
// passes it), or -max of a floating P.
template <typename P, typename S> constexpr S LowerLimit() {
  if constexpr (std::is_integral_v<P>) {
    return static_cast<S>(std::numeric_limits<P>::lowest());
  } else {
    return -static_cast<S>(std::numeric_limits<P>::max());
  }
}

} // namespace pin_detail

// value clamped into the range of the pin type P, as its own type S; a NaN
// passes unchanged. Only the sides of P's range that S can pass are tested,
// so every result converts to P without overflow. Misuse reports and returns
// value unchanged.
template <typename P, typename S> S Pin(const TDebugObject& owner, S value) {
  static_assert(std::is_arithmetic_v<P> && std::is_arithmetic_v<S> && !std::is_same_v<P, bool> &&
                    !std::is_same_v<S, bool>,
                "Pin works on numbers");
  if constexpr (sizeof(P) > kMaxPinSize || sizeof(S) > kMaxPinSize) {
    ReportPinMisuse(owner, PinMisuse::kLargerThanSupported);
    return value;
  } else if constexpr (std::is_same_v<std::remove_cv_t<P>, S>) {
    ReportPinMisuse(owner, PinMisuse::kIdenticalTypes);
    return value;
  } else if constexpr (pin_detail::RangeHolds<P, S>()) {
    ReportPinMisuse(owner, PinMisuse::kToLargerType);
    return value;
  } else {
    if constexpr (pin_detail::PassesAbove<P, S>()) {
      constexpr S hi = pin_detail::UpperLimit<P, S>();
      if (value > hi) {
        return hi;
      }
    }
    if constexpr (pin_detail::PassesBelow<P, S>()) {
      constexpr S lo = pin_detail::LowerLimit<P, S>();
      if (value < lo) {
        return lo;
      }
    }
    return value;
  }
}

extern template double Pin<float, double>(const TDebugObject& owner, double value);
