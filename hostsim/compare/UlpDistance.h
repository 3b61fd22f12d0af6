// hostsim/compare/UlpDistance.h
//
// How far apart two doubles are, in units in the last place: the number of
// doubles from one to the other. Negative zero is the double just below
// positive zero (one step), and the largest double the one just below
// infinity. hostsim compare takes two numbers as equal when they are the
// same double (both NaN counts as the same), or, when given a tolerance of
// K ulps, when they are at most K steps apart.
//
//   UlpDistance(1.0, std::nextafter(1.0, 2.0));   // 1
//   UlpDistance(0.0, -0.0);                       // 1
//   UlpDistance(-DBL_TRUE_MIN, DBL_TRUE_MIN);     // 3: through -0 and 0
//   UlpDistance(NAN, 1.0);                        // nullopt
//   NumbersAgree(1.0, std::nextafter(1.0, 2.0), 0);   // false
//   NumbersAgree(1.0, std::nextafter(1.0, 2.0), 1);   // true
#pragma once

#include <cstdint>
#include <optional>

// The steps from a to b; none when either is a NaN.
std::optional<uint64_t> UlpDistance(double a, double b);

// The same double, both NaN, or at most ulps steps apart.
bool NumbersAgree(double a, double b, uint64_t ulps);
