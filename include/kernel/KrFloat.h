// include/kernel/KrFloat.h
//
// Helpers for doubles: the six-way classification FloatClass, the overflow
// reports of the narrowing conversions to 16-bit and 32-bit integers, the
// comparisons of values meant to lie in the normalised range -1 to 1
// (direction cosines, unit lengths), three decimal helpers, and the cast of a
// double into the float range. Misuse is reported through the debug facility
// (kernel/BnDebug.h); the overflow reports are made a few times per process.
// The 80-bit extended conversions (dtox80, x80tod, SwapExtended80) come
// with this header from kernel/KrExtended80.h; the general pinning cast is
// in kernel/KrPin.h.
//
//   FloatClass(1e-310);                      // kFloatDenormal
//   CheckNum2Short(40000.0);                 // reports "Num2Short overflow: 40000.000000\n"
//   NormalizedValuesEqual(0.5, 0.5000004);   // true
//   IntegerDigitCount(-12345.6);             // 5
//   double whole;
//   SplitFraction(2.9999999, &whole, 1e-6);  // 0.0, whole = 3.0
//   PinToFloat(1e39);                        // 3.4028234663852886e38, after a report
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kernel/BnDebug.h"
#include "kernel/KrCoordTypes.h"
#include "kernel/KrExtended80.h" // IWYU pragma: export

// The classes of FloatClass.
inline constexpr int32_t kFloatSNaN = 0;     // signalling NaN
inline constexpr int32_t kFloatQNaN = 1;     // quiet NaN
inline constexpr int32_t kFloatInfinite = 2; // positive or negative infinity
inline constexpr int32_t kFloatZero = 3;     // positive or negative zero
inline constexpr int32_t kFloatNormal = 4;   // positive or negative normal number
inline constexpr int32_t kFloatDenormal = 5; // positive or negative denormal number

// The class of x. A NaN is quiet when its top fraction bit is set.
//
//   FloatClass(-0.0);                        // kFloatZero
//   FloatClass(std::numeric_limits<double>::signaling_NaN());   // kFloatSNaN
int32_t FloatClass(double x);

// Report x in a stop when its magnitude exceeds the 16-bit (32767) or 32-bit
// (2147483647) range. Each has a budget of three calls per process: every
// call while it lasts uses one up, whether it reports or not. A NaN never
// reports.
//
//   CheckDoubleToLong(-3e9);                 // "DoubleToLong overflow: -3000000000.000000\n"
void CheckNum2Short(double x);
void CheckDoubleToLong(double x);

// The number of integer digits of |x| up to 15, and 16 from 1e15 on (and for
// a NaN): the smallest k with |x| < 10^k.
//
//   IntegerDigits(0.5);                      // 0
//   IntegerDigits(9.99);                     // 1
int16_t IntegerDigits(double x);

// The power of ten 10^IntegerDigits(x): from 1 to 1e16.
//
//   PowerOfTenAbove(10.0);                   // 100.0
double PowerOfTenAbove(double x);

// The number of digits of the integer part of |x|, at every magnitude; 0
// for a NaN or an infinity.
//
//   IntegerDigitCount(2e15);                 // 16
//   IntegerDigitCount(1e16);                 // 17
int16_t IntegerDigitCount(double x);

// Splits x into its integer part (toward zero, in *intPart) and the fraction
// it returns, with the sign of x. A fraction within tol * PowerOfTenAbove(x)
// of 0 gives 0, and of 1 gives 0 with *intPart one larger; from |x| >= 1e15
// on the fraction is 0.
//
//   SplitFraction(2.5, &whole, 1e-6);        // 0.5, whole = 2.0
double SplitFraction(double x, double* intPart, double tol);

// How far a normalised value may stray beyond -1 and 1.
inline constexpr double kNormalizedRangeSlack = 1e-6;
// The relative tolerance of NormalizedValuesEqual (absolute against 0).
inline constexpr double kNormalizedTolerance = 1e-6;

// Whether -1 - 1e-6 <= n <= 1 + 1e-6.
//
//   IsANormalizedValue(1.000001);            // true
//   IsANormalizedValue(1.0000011);           // false
inline bool IsANormalizedValue(double n) {
  return n >= -1.0 - kNormalizedRangeSlack && n <= 1.0 + kNormalizedRangeSlack;
}

// Whether n1 and n2 are equal within 1e-6, relative to the larger magnitude
// (absolute when either is 0). Values outside the normalised range are
// reported first; the comparison is made either way.
//
//   NormalizedValuesEqual(0.0, 1e-6);        // true
//   NormalizedValuesEqual(2.0, 2.0);         // true, after a report
inline bool NormalizedValuesEqual(double n1, double n2) {
  BN_CHECK_IN("include/kernel/KrFloat.h", KrCheckOwner(),
              (IsANormalizedValue(n1) && IsANormalizedValue(n2)));
  const double difference = std::fabs(n1 - n2);
  if (n1 == 0.0 || n2 == 0.0) {
    return difference <= kNormalizedTolerance;
  }
  return difference <= kNormalizedTolerance * std::max(std::fabs(n1), std::fabs(n2));
}

// NormalizedValuesEqual(x, 1.0).
inline bool IsNearlyOne(double x) {
  return NormalizedValuesEqual(x, 1.0);
}

// dblVal clamped into the float range +-3.4028234663852886e38 (a NaN stays a
// NaN), as a float. Clamping, and a NaN, are reported; the loss of precision
// is not.
//
//   PinToFloat(0.1);                         // 0.1f, no report
//   PinToFloat(-1e39);                       // -3.4028234663852886e38f, after a report
float PinToFloat(double dblVal);
