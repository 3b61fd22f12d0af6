// hostsim/model/RoutineThunk.h
//
// How hostsim serves a row of the routine table. A routine is written as an
// ordinary function of type ServedFunction<S>: it takes the Host first and
// then exactly the arguments the table's host signature gives
// (BnRoutine<S>::HostFn), and returns its result type. ServeRoutine<S, Impl>
// checks that at compile time and registers a C-calling-convention thunk
// that finds the current Host, opens the call (for the trace and the notes
// made while it runs), runs Impl and traces the call (name, arguments as
// they are on return, result).
//
//   int32_t CountOfTwo(Host&) { return 2; }
//   ServeRoutine<BnSelector::Bn_ToolPointCount, CountOfTwo>(host);
//   // ServeRoutine<BnSelector::Bn_ToolPointCount, F> with another signature
//   // does not compile.
#pragma once

#include <string>
#include <type_traits>

#include "host/BnRoutine.h"
#include "hostsim/model/Host.h"
#include "hostsim/model/TraceText.h"

template <class Signature> struct ServedSignature;
template <class R, class... A> struct ServedSignature<R(A...)> {
  using Type = R(Host&, typename BnArgument<A>::Host...);
};

// The function type of routine Selector as hostsim serves it:
// ServedFunction<621> is int32_t(Host&).
template <uint32_t Selector>
using ServedFunction = typename ServedSignature<typename BnRoutine<Selector>::Signature>::Type;

template <uint32_t Selector, class Signature = typename BnRoutine<Selector>::Signature>
struct RoutineThunk;

template <uint32_t Selector, class R, class... A> struct RoutineThunk<Selector, R(A...)> {
  template <auto Impl> static R BN_CDECL Call(typename BnArgument<A>::Host... args) {
    static_assert(
        std::is_same_v<decltype(Impl), ServedFunction<Selector>*>,
        "a routine takes the Host and the table's host arguments and returns its result type");
    Host& host = Host::Current();
    host.BeginCall(Selector);
    if constexpr (std::is_void_v<R>) {
      Impl(host, args...);
      host.EndCall(host.Tracing() ? Text(host, args...) : std::string());
    } else {
      const R result = Impl(host, args...);
      host.EndCall(host.Tracing() ? Text(host, args...) + " = " + TraceText(host, result)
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
