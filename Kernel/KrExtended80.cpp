// Kernel/KrExtended80.cpp
//
// Conversions between doubles and 80-bit extended numbers, field by field.
#include "kernel/KrExtended80.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "kernel/BnDebug.h"

namespace {

// Doubles: sign bit 63, exponent bits 52 to 62 (bias 1023), fraction bits 0
// to 51; the top fraction bit marks a NaN as quiet.
constexpr uint64_t kDoubleSign = uint64_t{1} << 63;
constexpr int32_t kDoubleExponentMax = 2047;
constexpr int32_t kDoubleBias = 1023;
constexpr uint64_t kDoubleFraction = (uint64_t{1} << 52) - 1;
constexpr uint64_t kDoubleQuietBit = uint64_t{1} << 51;
constexpr uint64_t kLargestDouble = 0x7FEFFFFFFFFFFFFF;

// Extended numbers: the word's sign and exponent (bias 16383), the
// significand's integer bit and 63 fraction bits.
constexpr uint16_t kExtendedSign = 0x8000;
constexpr int32_t kExtendedExponentMax = 32767;
constexpr int32_t kExtendedBias = 16383;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
constexpr uint64_t kExtendedFraction = kIntegerBit - 1;

// The fraction moves by the difference of the fraction widths.
constexpr int32_t kFractionShift = 11;
// The exponent of the unnormalised extended that holds a double denormal:
// the denormals' exponent -1022, biased.
constexpr int32_t kDenormalExponent = kExtendedBias - (kDoubleBias - 1);

// Extended exponents (unbiased) that a double holds as a normal number, as a
// denormal, and beyond which it holds nothing but 0.
constexpr int32_t kMinNormal = 1 - kDoubleBias;         // -1022
constexpr int32_t kMaxNormal = kDoubleBias;             // 1023
constexpr int32_t kMinDenormal = kMinNormal - 51;       // -1073
constexpr int32_t kDenormalShiftBase = kMinNormal + 11; // shift right by -1011 - e

double FromBits(uint64_t bits) {
  return std::bit_cast<double>(bits);
}

} // namespace

void SwapExtended80(Extended80* p) {
  std::reverse(std::begin(p->bytes), std::end(p->bytes));
}

double x80tod(const Extended80* p) {
  const uint64_t significand = p->Significand();
  const uint16_t word = p->SignExponent();
  const uint64_t sign = (word & kExtendedSign) != 0 ? kDoubleSign : 0;
  const int32_t exponent = word & ~kExtendedSign;
  const bool integerBit = (significand & kIntegerBit) != 0;
  const uint64_t fraction = significand & kExtendedFraction;
  const int32_t e = exponent - kExtendedBias;
  const uint64_t infinity = uint64_t{kDoubleExponentMax} << 52;

  if (!integerBit && fraction == 0 && exponent != kExtendedExponentMax) {
    return 0.0;
  }
  if (exponent == kExtendedExponentMax) {
    if (fraction == 0) {
      DebugMessage("### x80tod INF ###\n");
      return FromBits(sign | infinity);
    }
    // Quiet, as any operation delivers a NaN: a NaN whose fraction bits all
    // lie below the 52 kept would otherwise turn into an infinity.
    DebugMessage("### x80tod NaN ###\n");
    return FromBits(sign | infinity | kDoubleQuietBit | (fraction >> kFractionShift));
  }
  if (exponent == 0) {
    return 0.0;
  }
  if (e > kMaxNormal) {
    DebugMessage("### x80tod overflow ###\n");
    return FromBits(sign | kLargestDouble);
  }
  if (e >= kMinNormal) {
    if (!integerBit) {
      return 0.0;
    }
    return FromBits(sign | (static_cast<uint64_t>(e + kDoubleBias) << 52) |
                    (fraction >> kFractionShift));
  }
  if (e >= kMinDenormal) {
    DebugMessage("### x80tod gradual underflow to denormal ###\n");
    return FromBits(sign | (significand >> (kDenormalShiftBase - e)));
  }
  DebugMessage("### x80tod underflow to 0.0 ###\n");
  return 0.0;
}

namespace {

// dtox80 of a zero, an infinity, a NaN or a denormal.
[[gnu::noinline]] void SpecialToExtended(uint64_t bits, Extended80* out) {
  const uint16_t sign = (bits & kDoubleSign) != 0 ? kExtendedSign : uint16_t{0};
  const int32_t exponent = static_cast<int32_t>((bits >> 52) & kDoubleExponentMax);
  const uint64_t fraction = bits & kDoubleFraction;
  int32_t extendedExponent = 0;
  uint64_t integerBit = 0;
  if (exponent == 0 && fraction == 0) {
    // A signed zero.
  } else if (exponent == kDoubleExponentMax) {
    DebugMessageIf(fraction == 0, "### dtox80 INF ###\n");
    DebugMessageIf(fraction != 0, "### dtox80 NaN ###\n");
    extendedExponent = kExtendedExponentMax;
    integerBit = kIntegerBit;
  } else {
    extendedExponent = kDenormalExponent;
  }
  *out = Extended80::Make(static_cast<uint16_t>(sign | extendedExponent),
                          integerBit | (fraction << kFractionShift));
}

} // namespace

// A normal double first, the common case, in 32-bit halves (the 32-bit
// targets have no 64-bit registers): the fraction moves up by 11 bits under
// the integer bit, and the exponent is rebiased under the sign.
void dtox80(const double* p, Extended80* out) {
  const uint64_t bits = std::bit_cast<uint64_t>(*p);
  const auto high = static_cast<uint32_t>(bits >> 32);
  const auto low = static_cast<uint32_t>(bits);
  const uint32_t exponent = (high >> 20) & kDoubleExponentMax;
  if (exponent - 1 >= kDoubleExponentMax - 1) {
    SpecialToExtended(bits, out);
    return;
  }
  const uint32_t significandLow = low << kFractionShift;
  const uint32_t significandHigh = static_cast<uint32_t>(kIntegerBit >> 32) |
                                   (high << kFractionShift) | (low >> (32 - kFractionShift));
  const auto word = static_cast<uint16_t>(((high >> 16) & kExtendedSign) |
                                          (exponent - kDoubleBias + kExtendedBias));
  std::memcpy(out->bytes, &significandLow, sizeof significandLow);
  std::memcpy(out->bytes + 4, &significandHigh, sizeof significandHigh);
  std::memcpy(out->bytes + 8, &word, sizeof word);
}
