// hostsim/model/RoutineThunk.h
//
// How hostsim serves a row of the routine table. A routine is written as an
// ordinary function that takes the Host first and then exactly the
// arguments the table's host signature gives (BnRoutine<S>::HostFn), and
// returns its result type; ServeRoutine<S, Impl> checks that at compile
// time and registers a C-calling-convention thunk that finds the current
// Host, traces the call (name, arguments as they are on return, result) and
// runs Impl.
//
//   int32_t ToolPointCount(Host& host) { return ...; }
//   ServeRoutine<621, ToolPointCount>(host);      // Bn_ToolPointCount
//   // ServeRoutine<621, SomethingElse> with another signature does not compile.
#pragma once

#include <string>
#include <type_traits>

#include "host/BnRoutine.h"
#include "hostsim/model/Host.h"
#include "hostsim/model/TraceText.h"

template <uint32_t Selector, class Signature = typename BnRoutine<Selector>::Signature>
struct RoutineThunk;

template <uint32_t Selector, class R, class... A> struct RoutineThunk<Selector, R(A...)> {
  template <auto Impl> static R BN_CDECL Call(typename BnArgument<A>::Host... args) {
    static_assert(
        std::is_same_v<decltype(Impl), R (*)(Host&, typename BnArgument<A>::Host...)>,
        "a routine takes the Host and the table's host arguments and returns its result type");
    Host& host = Host::Current();
    const size_t call = host.BeginCall(Selector);
    if constexpr (std::is_void_v<R>) {
      Impl(host, args...);
      host.EndCall(call, host.Tracing() ? Text(host, args...) : std::string());
    } else {
      const R result = Impl(host, args...);
      host.EndCall(call, host.Tracing() ? Text(host, args...) + " = " + TraceText(host, result)
                                        : std::string());
      return result;
    }
  }

  template <class... Args> static std::string Text(const Host& host, Args... args) {
    std::string text = std::string(BnRoutine<Selector>::kName) + "(";
    [[maybe_unused]] const char* separator = "";
    ((text += separator, text += TraceText(host, args), separator = ", "), ...);
    return text + ")";
  }
};

// Serves Impl for routine Selector; Impl must take (Host&, the host's
// arguments of the row) and return the row's result type.
template <uint32_t Selector, auto Impl> void ServeRoutine(Host& host) {
  using Thunk = RoutineThunk<Selector>;
  const typename BnRoutine<Selector>::HostFn routine = &Thunk::template Call<Impl>;
  host.Serve(Selector, reinterpret_cast<HostRoutine>(routine));
}
