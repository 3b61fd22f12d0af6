// Kernel/KrFloat.cpp
//
// The classification of doubles, the overflow reports of the narrowing
// conversions with their budgets, the decimal helpers and PinToFloat.
#include "kernel/KrFloat.h"

#include <bit>
#include <cstring>

#include "kernel/KrPin.h"

namespace {

// The developer owner (category 21) of the classification check.
TDebugObject FloatClassOwner() {
  return TDebugObject("KrFloatClass", 0x200000, 0, false);
}

// The developer owner (category 32) that PinToFloat pins with.
TDebugObject PinOwner() {
  return TDebugObject("KrPin", 0, 0x1, true);
}

// The calls of CheckNum2Short and of CheckDoubleToLong that may still report,
// for the whole process.
TReportBudget gNum2ShortBudget(3);
TReportBudget gDoubleToLongBudget(3);

// Whether a narrowing check reports x: each call while the budget lasts uses
// one up; x is reported when its magnitude passes the limit.
bool Overflows(TReportBudget& budget, double x, double limit) {
  if (!budget.Allows()) {
    return false;
  }
  budget.Spend();
  return std::fabs(x) > limit;
}

// 10^0 to 10^16, each exactly a double.
constexpr double kPowersOfTen[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                   1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
constexpr int16_t kMaxIntegerDigits = 16;

// Doubles: the top fraction bit marks a NaN as quiet; the implicit integer
// bit of a normal significand; the exponent's bias plus the 52 fraction bits.
constexpr uint64_t kQuietBit = uint64_t{1} << 51;
constexpr uint64_t kImplicitBit = uint64_t{1} << 52;
constexpr int32_t kIntegerExponentBias = 1075;

// The number of decimal digits of the integer significand * 2^exponent
// (exponent >= 0), counted exactly: the value is built in base-10^9 limbs.
int16_t DecimalDigits(uint64_t significand, int32_t exponent) {
  constexpr uint64_t kLimbBase = 1000000000;
  constexpr int32_t kLimbDigits = 9;
  constexpr int32_t kMaxShift = 32; // a limb times 2^32 plus a carry fits 64 bits
  uint32_t limbs[36];               // 2^1024 < 10^315: 35 limbs are enough
  int32_t count = 0;
  do {
    limbs[count++] = static_cast<uint32_t>(significand % kLimbBase);
    significand /= kLimbBase;
  } while (significand != 0);
  while (exponent > 0) {
    const int32_t shift = std::min(exponent, kMaxShift);
    uint64_t carry = 0;
    for (int32_t i = 0; i < count; ++i) {
      const uint64_t value = (uint64_t{limbs[i]} << shift) + carry;
      limbs[i] = static_cast<uint32_t>(value % kLimbBase);
      carry = value / kLimbBase;
    }
    while (carry != 0) {
      limbs[count++] = static_cast<uint32_t>(carry % kLimbBase);
      carry /= kLimbBase;
    }
    exponent -= shift;
  }
  int16_t digits = static_cast<int16_t>(kLimbDigits * (count - 1));
  for (uint32_t top = limbs[count - 1]; top != 0; top /= 10) {
    ++digits;
  }
  return digits;
}

} // namespace

int32_t FloatClass(double x) {
  switch (std::fpclassify(x)) {
  case FP_NAN:
    return (std::bit_cast<uint64_t>(x) & kQuietBit) != 0 ? kFloatQNaN : kFloatSNaN;
  case FP_INFINITE:
    return kFloatInfinite;
  case FP_ZERO:
    return kFloatZero;
  case FP_NORMAL:
    return kFloatNormal;
  case FP_SUBNORMAL:
    return kFloatDenormal;
  default:
    break;
  }
  BN_CHECK(FloatClassOwner(), 0);
  return kFloatQNaN;
}

void CheckNum2Short(double x) {
  if (Overflows(gNum2ShortBudget, x, 32767.0)) {
    BN_STOP(KrCheckOwner(), "Num2Short overflow: %f\n", x);
  }
}

void CheckDoubleToLong(double x) {
  if (Overflows(gDoubleToLongBudget, x, 2147483647.0)) {
    BN_STOP(KrCheckOwner(), "DoubleToLong overflow: %f\n", x);
  }
}

int16_t IntegerDigits(double x) {
  const double magnitude = std::fabs(x);
  int16_t k = 0;
  while (k < kMaxIntegerDigits && !(magnitude < kPowersOfTen[k])) {
    ++k;
  }
  return k;
}

double PowerOfTenAbove(double x) {
  return kPowersOfTen[IntegerDigits(x)];
}

int16_t IntegerDigitCount(double x) {
  const int16_t k = IntegerDigits(x);
  if (k < kMaxIntegerDigits) {
    return k;
  }
  if (!std::isfinite(x)) {
    return 0;
  }
  // |x| >= 1e15 > 2^49: the integer part is the significand shifted by the
  // exponent, right by at most 3 bits or left.
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const uint64_t significand = (bits & (kImplicitBit - 1)) | kImplicitBit;
  const int32_t exponent = static_cast<int32_t>((bits >> 52) & 0x7FF) - kIntegerExponentBias;
  return exponent < 0 ? DecimalDigits(significand >> -exponent, 0)
                      : DecimalDigits(significand, exponent);
}

double SplitFraction(double x, double* intPart, double tol) {
  const double scale = PowerOfTenAbove(x);
  const double fraction = std::modf(x, intPart);
  if (scale == kPowersOfTen[kMaxIntegerDigits]) {
    return 0.0;
  }
  const double t = tol * scale;
  if (NearlyEqual(fraction, 0.0, t)) {
    return 0.0;
  }
  if (NearlyEqual(fraction, 1.0, t)) {
    *intPart += 1.0;
    return 0.0;
  }
  return fraction;
}

float PinToFloat(double dblVal) {
  const double pinnedDouble = Pin<float>(PinOwner(), dblVal);
  BN_CHECK(KrCheckOwner(), (pinnedDouble == dblVal));
  return static_cast<float>(pinnedDouble);
}
