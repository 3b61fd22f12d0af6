// hostsim/validate/SeededRandom.h
//
// The validator's source of randomness: SplitMix64, whose every step is
// fixed 64-bit integer arithmetic, so that one seed gives the same numbers
// with every compiler, standard library and target (the standard
// distributions do not promise that). Numbers in a range are taken by
// rejection, without the bias of a bare modulo; doubles from the top 53
// bits.
//
//   SeededRandom random(0);
//   random.Next();                 // 0xE220A8397B1DCDAF, on every target
//   random.Below(6);               // 0 to 5
//   random.Between(-1, 1000);      // -1 to 1000
//   random.Chance(1, 4);           // true about one time in four
#pragma once

#include <cstdint>

class SeededRandom {
public:
  explicit SeededRandom(uint64_t seed) : fState(seed) {}

  // The next 64 random bits.
  uint64_t Next() {
    uint64_t z = (fState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // A number from 0 to bound - 1 (0 when bound is 0), every one as likely.
  uint64_t Below(uint64_t bound) {
    if (bound == 0) {
      return 0;
    }
    // The largest multiple of bound that fits: draws at or above it are
    // redrawn.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t draw = Next();
    while (draw >= limit) {
      draw = Next();
    }
    return draw % bound;
  }

  // A number from low to high, both included (low <= high).
  int64_t Between(int64_t low, int64_t high) {
    const uint64_t span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
    const uint64_t offset = span == UINT64_MAX ? Next() : Below(span + 1);
    return static_cast<int64_t>(static_cast<uint64_t>(low) + offset);
  }

  // True with the chance numerator / denominator.
  bool Chance(uint64_t numerator, uint64_t denominator) { return Below(denominator) < numerator; }

  // A double in [0, 1): the top 53 bits, scaled exactly.
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

private:
  uint64_t fState;
};
