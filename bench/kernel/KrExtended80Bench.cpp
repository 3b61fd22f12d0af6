// The cost of dtox80 and x80tod against the hardware's own conversions
// through long double (the baselines), over the same spread of normal
// doubles, the common case of data.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "kernel/KrExtended80.h"

namespace {

// One pass over the array is 1024 conversions. The same constant sizes every buffer and scales the
// item counts below.
constexpr size_t kValueCount = 1024;

// Normal doubles of every sign and a wide range of magnitudes.
const std::vector<double>& Doubles() {
  // Built on the first call and then shared. Each benchmark takes its reference before its timing
  // loop, so the building is not timed.
  static const std::vector<double> values = [] {
    // The fixed seed gives repeated runs of one build the same values.
    std::mt19937_64 random(80);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    std::vector<double> v(kValueCount);
    for (double& d : v) {
      // The magnitude lies from 2^-300 to just under 2^301, well inside the range of normal
      // doubles, so no zero, subnormal, infinity or NaN gets in.
      d = std::ldexp(mantissa(random), exponent(random)) * ((random() & 1) != 0 ? -1 : 1);
    }
    return v;
  }();
  return values;
}

// The same values as extended numbers.
const std::vector<Extended80>& Extendeds() {
  static const std::vector<Extended80> values = [] {
    std::vector<Extended80> v(kValueCount);
    for (size_t i = 0; i < kValueCount; ++i) {
      // dtox80 makes the input of both reverse benchmarks, so they convert identical bytes.
      dtox80(&Doubles()[i], &v[i]);
    }
    return v;
  }();
  return values;
}

void HardwareToExtended(benchmark::State& state) {
  const std::vector<double>& in = Doubles();
  std::vector<Extended80> out(kValueCount);
  for (auto _ : state) {
    for (size_t i = 0; i < kValueCount; ++i) {
      const long double wide = in[i];
      // Only the bytes that Extended80 holds are copied, as a long double often has padding behind
      // its value. The baseline needs a long double with the same byte layout as Extended80.
      std::memcpy(out[i].bytes, &wide, sizeof out[i].bytes);
    }
    // The array's address escapes and memory counts as read, so the compiler cannot drop the
    // conversions as unused.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // Counts single conversions rather than passes, so the reported rate is values per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kValueCount));
}
BENCHMARK(HardwareToExtended);

void Dtox80(benchmark::State& state) {
  const std::vector<double>& in = Doubles();
  std::vector<Extended80> out(kValueCount);
  for (auto _ : state) {
    for (size_t i = 0; i < kValueCount; ++i) {
      dtox80(&in[i], &out[i]);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kValueCount));
}
BENCHMARK(Dtox80);

void HardwareToDouble(benchmark::State& state) {
  const std::vector<Extended80>& in = Extendeds();
  std::vector<double> out(kValueCount);
  for (auto _ : state) {
    for (size_t i = 0; i < kValueCount; ++i) {
      long double wide = 0;
      std::memcpy(&wide, in[i].bytes, sizeof in[i].bytes);
      out[i] = static_cast<double>(wide);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kValueCount));
}
BENCHMARK(HardwareToDouble);

void X80tod(benchmark::State& state) {
  const std::vector<Extended80>& in = Extendeds();
  std::vector<double> out(kValueCount);
  for (auto _ : state) {
    for (size_t i = 0; i < kValueCount; ++i) {
      out[i] = x80tod(&in[i]);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kValueCount));
}
BENCHMARK(X80tod);

} // namespace
