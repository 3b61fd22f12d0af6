// hostsim/compare/UlpDistance.cpp: the distance between doubles in ulps.
#include "hostsim/compare/UlpDistance.h"

#include <cmath>
#include <cstring>

namespace {

// The doubles in order as integers: 0 for +0, -1 for -0, one more for each
// step up. Two doubles' distance is the difference of their keys.
int64_t OrderKey(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const auto magnitude = static_cast<int64_t>(bits & 0x7FFFFFFFFFFFFFFFULL);
  return (bits >> 63) != 0 ? -1 - magnitude : magnitude;
}

} // namespace

std::optional<uint64_t> UlpDistance(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) {
    return std::nullopt;
  }
  const int64_t ka = OrderKey(a);
  const int64_t kb = OrderKey(b);
  // In unsigned arithmetic the difference is exact: it is below 2^64.
  return ka > kb ? static_cast<uint64_t>(ka) - static_cast<uint64_t>(kb)
                 : static_cast<uint64_t>(kb) - static_cast<uint64_t>(ka);
}

bool NumbersAgree(double a, double b, uint64_t ulps) {
  if (std::isnan(a) || std::isnan(b)) {
    return std::isnan(a) && std::isnan(b);
  }
  return *UlpDistance(a, b) <= ulps;
}
