// include/kernel/KrExtended80.h
//
// The 80-bit extended format (IEEE 754 double-extended, in the x87's memory
// layout) and its conversions to and from doubles, for data that holds
// numbers in that form, in either byte order. Every double converts exactly
// (dtox80). The way back (x80tod) truncates what a double cannot hold, gives
// the largest double for what is too large and 0 for what is too small, and
// reports infinities, NaNs, overflow and underflow as debug messages of the
// everyone owner.
//
//   const double d = -2.5;
//   Extended80 e;
//   dtox80(&d, &e);                          // significand 0xA000000000000000, word 0xC000
//   x80tod(&e);                              // -2.5
//   SwapExtended80(&e);                      // bytes C0 00 A0 00 00 00 00 00 00 00
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// The significand and the word are read and written in the byte order of the
// x87 layout, which is the machine's own only on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

// An 80-bit extended number, 10 bytes: the 64-bit significand (bit 63 the
// explicit integer bit, bits 0 to 62 the fraction), then a 16-bit word of
// the sign (bit 15) and the exponent (bits 0 to 14, biased by 16383), both
// little-endian.
//
//   Extended80::Make(0x3FFF, uint64_t{1} << 63);   // 1.0
struct Extended80 {
  unsigned char bytes[10];

  uint64_t Significand() const {
    uint64_t significand;
    std::memcpy(&significand, bytes, sizeof significand);
    return significand;
  }
  uint16_t SignExponent() const {
    uint16_t word;
    std::memcpy(&word, bytes + 8, sizeof word);
    return word;
  }

  // The number with this word and significand.
  static Extended80 Make(uint16_t signExponent, uint64_t significand) {
    Extended80 e;
    std::memcpy(e.bytes, &significand, sizeof significand);
    std::memcpy(e.bytes + 8, &signExponent, sizeof signExponent);
    return e;
  }
};

static_assert(sizeof(Extended80) == 10 && alignof(Extended80) == 1);

// Reverses the 10 bytes in place: converts between the x87 layout and the
// big-endian order (sign and exponent first, most significant byte first),
// either way.
void SwapExtended80(Extended80* p);

// The double nearest *p toward zero: the fraction is truncated to 52 bits,
// a magnitude beyond the doubles gives the largest double ("### x80tod
// overflow ###\n"), a tiny one a truncated denormal ("### x80tod gradual
// underflow to denormal ###\n") or +0.0 ("### x80tod underflow to 0.0
// ###\n"). Infinities ("### x80tod INF ###\n") keep their sign; a NaN
// ("### x80tod NaN ###\n") gives a quiet NaN with the top 52 fraction bits.
// Zeros, numbers without their integer bit and the extended denormals give
// +0.0.
//
//   x80tod(&e);                              // 2^-1030 from exponent 15353, after a message
double x80tod(const Extended80* p);

// Writes *p as an extended number into *out, exactly: the fraction moves to
// the top of the significand. A denormal double becomes an unnormalised
// extended of equal value (exponent 15361, integer bit clear); an infinity
// or NaN is reported ("### dtox80 INF ###\n", "### dtox80 NaN ###\n").
//
//   const double one = 1.0;
//   dtox80(&one, &e);                        // significand 1 << 63, word 0x3FFF
void dtox80(const double* p, Extended80* out);
