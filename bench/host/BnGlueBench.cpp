// The cost of a host call through the glue (look-up, gCBP saved and
// restored) against a direct call of the same routine, the baseline.
#include <benchmark/benchmark.h>

#include "host/BnGlue.h"

namespace {

int32_t BN_CDECL NextObject(int32_t object) {
  return object + 1;
}

HostRoutine BN_CDECL Dispatch(uint32_t selector) {
  return selector == BnRoutine<112>::kSelector ? reinterpret_cast<HostRoutine>(&NextObject)
                                               : nullptr;
}

void DirectCall(benchmark::State& state) {
  BnRoutine<112>::HostFn routine = &NextObject;
  benchmark::DoNotOptimize(routine);
  int32_t object = 0;
  for (auto _ : state) {
    object = routine(object);
    benchmark::DoNotOptimize(object);
  }
}
BENCHMARK(DirectCall);

void WrapperCall(benchmark::State& state) {
  const HostDispatcher slot = &Dispatch;
  int32_t object = 0;
  for (auto _ : state) {
    object = Bn_NextObject(&slot, object);
    benchmark::DoNotOptimize(object);
  }
}
BENCHMARK(WrapperCall);

} // namespace
