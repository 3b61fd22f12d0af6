// Tests of the 80-bit extended conversions. The reference is the processor
// itself: on x86 a long double stored to memory has the Extended80 layout,
// so the x87's own conversions (toward zero, for x80tod's truncation) are
// compared with ours over many bit patterns, and the tables' own rules are
// checked where they deliberately differ from the hardware.
#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DebugHarness.h"
#include "kernel/KrExtended80.h"

namespace {

using Pieces = std::vector<std::string>;

constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr uint64_t kLargestDouble = 0x7FEFFFFFFFFFFFFF;
constexpr uint64_t kDoubleSign = uint64_t{1} << 63;

const char kInfMessage[] = "### x80tod INF ###\n";
const char kNaNMessage[] = "### x80tod NaN ###\n";
const char kOverflowMessage[] = "### x80tod overflow ###\n";
const char kGradualMessage[] = "### x80tod gradual underflow to denormal ###\n";
const char kUnderflowMessage[] = "### x80tod underflow to 0.0 ###\n";

uint64_t Bits(double d) {
  return std::bit_cast<uint64_t>(d);
}

// Whether long double is the x87's 80-bit format, the reference of the
// hardware comparisons.
bool HasX87LongDouble() {
  return sizeof(long double) >= 10 && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;
}

std::string NoX87() {
  return "long double is not the x87 80-bit format here (" + std::to_string(sizeof(long double)) +
         " bytes, " + std::to_string(LDBL_MANT_DIG) + "-bit significand): no hardware reference";
}

// The hardware's extended form of *d.
Extended80 HardwareExtended(const double* d) {
  volatile long double wide = *d;
  const long double copy = wide;
  Extended80 e;
  std::memcpy(e.bytes, &copy, sizeof e.bytes);
  return e;
}

// The hardware's double nearest e toward zero, as bits.
uint64_t HardwareTowardZero(const Extended80& e) {
  long double wide = 0;
  std::memcpy(&wide, e.bytes, sizeof e.bytes);
  const volatile long double in = wide;
  std::fesetround(FE_TOWARDZERO);
  const volatile double out = static_cast<double>(in);
  std::fesetround(FE_TONEAREST);
  return Bits(out);
}

// e with its integer bit set, and an unnormal e shifted until it has one:
// the same value (or kind of NaN) in a form the x87 accepts.
Extended80 WithIntegerBit(const Extended80& e) {
  return Extended80::Make(e.SignExponent(), e.Significand() | kIntegerBit);
}
Extended80 Normalized(const Extended80& e) {
  const int shift = std::countl_zero(e.Significand());
  return Extended80::Make(static_cast<uint16_t>(e.SignExponent() - shift), e.Significand()
                                                                               << shift);
}

// What x80tod must give for e, and the message it must write: the
// hardware's conversion toward zero wherever truncation and the hardware
// agree, the table's rule where the x87 rounds otherwise or refuses the
// operand.
struct Expected {
  uint64_t bits;
  const char* message; // null for none
};

Expected ExpectedX80tod(const Extended80& e) {
  const uint16_t word = e.SignExponent();
  const int32_t exponent = word & 0x7FFF;
  const uint64_t sign = (word & 0x8000) != 0 ? kDoubleSign : 0;
  const bool integerBit = (e.Significand() & kIntegerBit) != 0;
  const uint64_t fraction = e.Significand() & ~kIntegerBit;
  const int32_t unbiased = exponent - 16383;
  if (!integerBit && fraction == 0 && exponent != 0x7FFF) {
    return {0, nullptr}; // zeros, of either sign: +0.0
  }
  if (exponent == 0x7FFF) { // the integer bit is not looked at
    return {HardwareTowardZero(WithIntegerBit(e)), fraction == 0 ? kInfMessage : kNaNMessage};
  }
  if (exponent == 0) {
    return {0, nullptr}; // extended denormals: +0.0
  }
  if (unbiased > 1023) {
    return {integerBit ? HardwareTowardZero(e) : sign | kLargestDouble, kOverflowMessage};
  }
  if (unbiased >= -1022) {
    return {integerBit ? HardwareTowardZero(e) : 0, nullptr}; // unnormals: +0.0
  }
  if (unbiased >= -1073) {
    return {HardwareTowardZero(integerBit ? e : Normalized(e)), kGradualMessage};
  }
  return {0, kUnderflowMessage}; // +0.0, even for 2^-1074 itself
}

// A random extended number, most of them near the doubles' range and the
// edges of the table's rows.
Extended80 RandomExtended(std::mt19937_64& random) {
  static const int32_t kEdges[] = {0,     1,     2,     15309, 15310, 15311, 15360,
                                   15361, 15362, 17406, 17407, 17408, 32766, 32767};
  int32_t exponent = 0;
  switch (random() % 4) {
  case 0:
    exponent = static_cast<int32_t>(random() & 0x7FFF);
    break;
  case 1:
    exponent = 16383 - 1100 + static_cast<int32_t>(random() % 2200);
    break;
  case 2:
    exponent = kEdges[random() % std::size(kEdges)];
    break;
  default:
    exponent = 16383 - 1080 + static_cast<int32_t>(random() % 64); // the denormals
    break;
  }
  uint64_t significand = random();
  switch (random() % 8) {
  case 0:
    significand &= ~kIntegerBit; // unnormal or pseudo
    break;
  case 1:
    significand = kIntegerBit | (significand & 0x7FF); // only the bits a double drops
    break;
  case 2:
    significand &= ~uint64_t{0x7FF}; // exactly a double's fraction
    break;
  default:
    significand |= kIntegerBit;
    break;
  }
  const uint16_t sign = (random() & 1) != 0 ? 0x8000 : 0;
  return Extended80::Make(static_cast<uint16_t>(sign | exponent), significand);
}

TEST(x80todTest, TheTableCases) {
  struct Case {
    uint16_t word;
    uint64_t significand;
    uint64_t bits;
    const char* message;
  } const cases[] = {
      {0x3FFF, kIntegerBit, Bits(1.0), nullptr},
      {0xC000, 0xA000000000000000, Bits(-2.5), nullptr},
      {0x7FFF, kIntegerBit, Bits(kInf), kInfMessage},
      {0xFFFF, kIntegerBit, Bits(-kInf), kInfMessage},
      {0x7FFF, 0xC000000000000000, 0x7FF8000000000000, kNaNMessage},
      {15353, kIntegerBit, Bits(std::ldexp(1.0, -1030)), kGradualMessage},
      {16383 - 1080, kIntegerBit, 0, kUnderflowMessage},
      {17407, kIntegerBit, kLargestDouble, kOverflowMessage},
      {0x8000 | 17407, kIntegerBit, kDoubleSign | kLargestDouble, kOverflowMessage},
      {0x8000, 0, 0, nullptr}, // -0.0 gives +0.0
      // Truncated, not rounded: just above half a double's last place.
      {0x3FFF, kIntegerBit | 0x401, Bits(1.0), nullptr},
      {0xBFFF, kIntegerBit | 0xFFF, Bits(-(1.0 + DBL_EPSILON)), nullptr},
      {0x3FFF, 0x4000000000000000, 0, nullptr},    // no integer bit: +0.0
      {0x0000, kIntegerBit, 0, nullptr},           // a pseudo-denormal: +0.0
      {0x8001, kIntegerBit, 0, kUnderflowMessage}, // far below the doubles: +0.0
      {16383 - 1073, kIntegerBit, 2, kGradualMessage},
      {16383 - 1074, kIntegerBit, 0, kUnderflowMessage},
      {16383 - 1023, 0xFFFFFFFFFFFFFFFF, 0x000FFFFFFFFFFFFF, kGradualMessage},
      {16383 - 1023, 0x0000000000000800, 0, kGradualMessage}, // unnormal, truncated to 0
      // A NaN whose set bits all lie among the 11 a double drops stays a NaN.
      {0x7FFF, kIntegerBit | 0x7FF, 0x7FF8000000000000, kNaNMessage},
      {0xFFFF, 0x0000000000000800, 0xFFF8000000000001, kNaNMessage}, // signalling: quieted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << "word " << c.word << ", significand " << c.significand);
    DebugHarness harness;
    const Extended80 e = Extended80::Make(c.word, c.significand);
    EXPECT_EQ(Bits(x80tod(&e)), c.bits);
    EXPECT_EQ(harness.Output().Pieces(), c.message != nullptr ? Pieces{c.message} : Pieces{});
  }
}

TEST(x80todTest, MatchesTheHardwareTowardZeroOrTheTable) {
  if (!HasX87LongDouble()) {
    GTEST_SKIP() << NoX87();
  }
  DebugHarness harness;
  std::mt19937_64 random(0x80);
  size_t pieces = 0;
  int failures = 0;
  for (int i = 0; i < 50000 && failures < 20; ++i) {
    const Extended80 e = RandomExtended(random);
    const Expected expected = ExpectedX80tod(e);
    const uint64_t bits = Bits(x80tod(&e));
    const Pieces& written = harness.Output().Pieces();
    const std::string message = written.size() > pieces ? written.back() : "";
    const size_t added = written.size() - pieces;
    pieces = written.size();
    EXPECT_EQ(bits, expected.bits)
        << std::hex << "word " << e.SignExponent() << ", significand " << e.Significand();
    EXPECT_EQ(added, expected.message != nullptr ? 1u : 0u);
    EXPECT_EQ(message, expected.message != nullptr ? expected.message : "");
    failures += bits != expected.bits || message != (expected.message ? expected.message : "");
  }
}

TEST(dtox80Test, TheTableCases) {
  struct Case {
    uint64_t bits;
    uint16_t word;
    uint64_t significand;
    const char* message;
  } const cases[] = {
      {Bits(1.0), 0x3FFF, kIntegerBit, nullptr},
      {Bits(-0.0), 0x8000, 0, nullptr},
      {Bits(0.0), 0x0000, 0, nullptr},
      {1, 0x3C01, 2048, nullptr}, // the smallest denormal, unnormalised
      {kDoubleSign | 0x000FFFFFFFFFFFFF, 0xBC01, 0x7FFFFFFFFFFFF800, nullptr},
      {Bits(-2.5), 0xC000, 0xA000000000000000, nullptr},
      {kLargestDouble, 0x43FE, 0xFFFFFFFFFFFFF800, nullptr},
      {0x0010000000000000, 0x3C01, kIntegerBit, nullptr}, // the smallest normal
      {Bits(kInf), 0x7FFF, kIntegerBit, "### dtox80 INF ###\n"},
      {Bits(-kInf), 0xFFFF, kIntegerBit, "### dtox80 INF ###\n"},
      {0x7FF8000000000000, 0x7FFF, 0xC000000000000000, "### dtox80 NaN ###\n"},
      {0x7FF0000000000001, 0x7FFF, kIntegerBit | 0x800, "### dtox80 NaN ###\n"}, // not quieted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "double " << c.bits);
    DebugHarness harness;
    const double d = std::bit_cast<double>(c.bits);
    Extended80 e;
    dtox80(&d, &e);
    EXPECT_EQ(e.SignExponent(), c.word);
    EXPECT_EQ(e.Significand(), c.significand);
    EXPECT_EQ(harness.Output().Pieces(), c.message != nullptr ? Pieces{c.message} : Pieces{});
  }
}

// Random doubles, most of them from the edges of the classes.
double RandomDouble(std::mt19937_64& random) {
  static const uint64_t kExponents[] = {0, 1, 2, 1022, 1023, 1024, 2045, 2046, 2047};
  uint64_t bits = random();
  if (random() % 2 == 0) {
    bits = (bits & ~(uint64_t{0x7FF} << 52)) | (kExponents[random() % std::size(kExponents)] << 52);
  }
  if (random() % 16 == 0) {
    bits &= ~((uint64_t{1} << 52) - 1) | (random() % 4); // a zero, or nearly, fraction
  }
  return std::bit_cast<double>(bits);
}

TEST(dtox80Test, MatchesTheHardwareAndKeepsDenormalsUnnormalised) {
  if (!HasX87LongDouble()) {
    GTEST_SKIP() << NoX87();
  }
  std::mt19937_64 random(0xD0);
  int failures = 0;
  for (int i = 0; i < 50000 && failures < 20; ++i) {
    const double d = RandomDouble(random);
    const uint64_t bits = Bits(d);
    const uint64_t exponent = (bits >> 52) & 0x7FF;
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    Extended80 e;
    dtox80(&d, &e);
    SCOPED_TRACE(testing::Message() << std::hex << "double " << bits);
    if (exponent == 0 && fraction != 0) {
      // The x87 refuses the unnormalised form: check its value in software.
      EXPECT_EQ(e.SignExponent() & 0x7FFF, 15361);
      EXPECT_EQ(e.Significand() & kIntegerBit, 0u);
      const double magnitude = std::ldexp(static_cast<double>(e.Significand()),
                                          (e.SignExponent() & 0x7FFF) - 16383 - 63);
      const double value = (e.SignExponent() & 0x8000) != 0 ? -magnitude : magnitude;
      EXPECT_EQ(Bits(value), bits);
      failures += Bits(value) != bits;
      continue;
    }
    Extended80 hardware = HardwareExtended(&d);
    if (exponent == 0x7FF && fraction != 0 && (fraction >> 51) == 0) {
      // A signalling NaN, which the hardware quiets and the table keeps.
      hardware =
          Extended80::Make(hardware.SignExponent(), hardware.Significand() & ~(uint64_t{1} << 62));
    }
    EXPECT_EQ(std::memcmp(e.bytes, hardware.bytes, sizeof e.bytes), 0)
        << std::hex << "ours " << e.SignExponent() << ":" << e.Significand() << ", hardware "
        << hardware.SignExponent() << ":" << hardware.Significand();
    failures += std::memcmp(e.bytes, hardware.bytes, sizeof e.bytes) != 0;
  }
}

TEST(Extended80Test, RoundTripsKeepEveryNormalAndInfinity) {
  std::mt19937_64 random(0x2D);
  DebugHarness harness;
  for (int i = 0; i < 20000; ++i) {
    const double d = RandomDouble(random);
    const uint64_t bits = Bits(d);
    const uint64_t exponent = (bits >> 52) & 0x7FF;
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    Extended80 e;
    dtox80(&d, &e);
    const uint64_t back = Bits(x80tod(&e));
    SCOPED_TRACE(testing::Message() << std::hex << "double " << bits);
    if (exponent == 0) {
      EXPECT_EQ(back, 0u) << "zeros and denormals come back as +0.0";
    } else if (exponent == 0x7FF && fraction != 0) {
      EXPECT_EQ(back, bits | (uint64_t{1} << 51)) << "a NaN comes back quiet, with its fraction";
    } else {
      EXPECT_EQ(back, bits);
    }
  }
}

TEST(Extended80Test, SwapGivesTheBigEndianOrderAndBack) {
  const double d = -2.5;
  Extended80 e;
  dtox80(&d, &e);
  const Extended80 original = e;
  SwapExtended80(&e);
  const unsigned char bigEndian[10] = {0xC0, 0x00, 0xA0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(e.bytes, bigEndian, sizeof bigEndian), 0);

  std::mt19937_64 random(0x5A);
  for (int i = 0; i < 100; ++i) {
    Extended80 x = Extended80::Make(static_cast<uint16_t>(random()), random());
    const Extended80 before = x;
    SwapExtended80(&x);
    for (int b = 0; b < 10; ++b) {
      EXPECT_EQ(x.bytes[b], before.bytes[9 - b]);
    }
    SwapExtended80(&x);
    EXPECT_EQ(std::memcmp(x.bytes, before.bytes, sizeof x.bytes), 0);
  }
  SwapExtended80(&e);
  EXPECT_EQ(std::memcmp(e.bytes, original.bytes, sizeof e.bytes), 0);
}

} // namespace
