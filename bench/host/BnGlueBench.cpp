// The cost of a host call through its wrapper (look-up, gCBP saved and
// restored) against the bare steps of a host call, the baseline: the
// dispatcher, then the routine, two indirect calls. A direct call of the
// routine shows what the steps themselves cost.
#include <benchmark/benchmark.h>

#include "BenchResults.h"
#include "host/BnGlue.h"

namespace {

int32_t BN_CDECL NextObject(int32_t object) {
  return object + 1;
}

HostRoutine BN_CDECL Dispatch(uint32_t selector) {
  return selector == BnRoutine<112>::kSelector ? reinterpret_cast<HostRoutine>(&NextObject)
                                               : nullptr;
}

// Every variant reaches the host through pointers that the optimiser cannot
// see through, as the plug-in does: a volatile copy may hold anything.
template <class T> T Opaque(T value) {
  const volatile T copy = value;
  return copy;
}

void DirectCall(benchmark::State& state) {
  const BnRoutine<112>::HostFn routine = Opaque(&NextObject);
  int32_t object = 0;
  for (auto _ : state) {
    object = routine(object);
    benchmark::DoNotOptimize(object);
  }
}
BENCHMARK(DirectCall);

void DispatcherThenRoutine(benchmark::State& state) {
  const HostDispatcher slot = &Dispatch;
  const HostEntry cbp = Opaque(&slot);
  int32_t object = 0;
  for (auto _ : state) {
    const auto routine = reinterpret_cast<BnRoutine<112>::HostFn>((*cbp)(112));
    object = routine(object);
    benchmark::DoNotOptimize(object);
  }
}
BENCHMARK(DispatcherThenRoutine)->Apply(RepeatForGoals);

void WrapperCall(benchmark::State& state) {
  const HostDispatcher slot = &Dispatch;
  const HostEntry cbp = Opaque(&slot);
  int32_t object = 0;
  for (auto _ : state) {
    object = Bn_NextObject(cbp, object);
    benchmark::DoNotOptimize(object);
  }
}
BENCHMARK(WrapperCall)->Apply(RepeatForGoals);

} // namespace
