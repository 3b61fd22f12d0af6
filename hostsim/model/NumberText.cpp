// hostsim/model/NumberText.cpp: number formatting.
#include "hostsim/model/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// "nan", "inf" or "-inf" for a value that is not finite, else empty.
std::string NonFiniteText(double value) {
  if (std::isnan(value)) {
    return "nan";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-inf" : "inf";
  }
  return {};
}

} // namespace

std::string ShortestText(double value) {
  if (!std::isfinite(value)) {
    return NonFiniteText(value);
  }
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string FixedText(double value, int decimals) {
  if (!std::isfinite(value)) {
    return NonFiniteText(value);
  }
  // 1e308 with 17 decimals needs 327 characters.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}
