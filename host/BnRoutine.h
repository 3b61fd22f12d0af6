// host/BnRoutine.h
//
// The compile-time description of each row of the host routine table
// (host/BnRoutines.def): BnRoutine<Selector> gives its name, its signature as
// the wrapper takes it, the function type the host implements, and its
// default. Both sides of the callback interface are typed from it: the glue's
// wrappers call through BnRoutine<S>::HostFn, and a host registers a routine
// of exactly that type. BnSelector names each row's selector.
//
//   using R = BnRoutine<621>;                 // Bn_ToolPointCount
//   R::kName                                   // "Bn_ToolPointCount"
//   R::HostFn                                  // int32_t (*)()
//   BnDefaultResult<621>()                     // -1
//   BnSelector::Bn_ToolPointCount              // 621
//
//   using F = BnRoutine<214>::HostFn;          // Bn_SetFieldLength
//   // void (*)(int16_t, const double*): the double goes by address.
#pragma once

#include <cstdint>
#include <type_traits>

#include "host/BnHostTypes.h"

// Marks an argument the wrapper takes by value and passes to the host by
// address; the address is valid only while the host routine runs.
template <class T> struct BnByRef {};

// How one argument type of the table is taken by the wrapper (Param) and
// received by the host (Host).
template <class A> struct BnArgument {
  using Param = A;
  using Host = A;
  static Host Pass(Param value) { return value; }
};
template <class T> struct BnArgument<BnByRef<T>> {
  using Param = T;
  using Host = const T*;
  static Host Pass(const Param& value) { return &value; }
};

// The host function type of a table signature.
template <class Signature> struct BnHostSignature;
template <class R, class... A> struct BnHostSignature<R(A...)> {
  using Type = R(BN_CDECL*)(typename BnArgument<A>::Host...);
};

// The selector of each row, by its name: BnSelector::Bn_NewHandle is 375.
// The enumeration is unscoped so that its names are selectors wherever a
// uint32_t is taken; the namespace keeps them apart from the glue's wrappers
// of the same names.
namespace BnSelector {
enum : uint32_t {
#define BN_ROUTINE(Sel, Name, R, Def, Args) Name = (Sel),
#include "host/BnRoutines.def"
};
} // namespace BnSelector

// One row of the table, by selector; only the selectors of the table exist.
template <uint32_t Selector> struct BnRoutine;

#define BN_ROUTINE(Sel, Name, R, Def, Args)                                                        \
  template <> struct BnRoutine<Sel> {                                                              \
    static constexpr uint32_t kSelector = Sel;                                                     \
    static constexpr const char* kName = #Name;                                                    \
    using Result = R;                                                                              \
    using Signature = R Args;                                                                      \
    using HostFn = BnHostSignature<Signature>::Type;                                               \
    static constexpr long long kDefault = Def;                                                     \
  };
#include "host/BnRoutines.def"

// The result of routine Selector when the host does not offer it.
template <uint32_t Selector> constexpr auto BnDefaultResult() {
  using R = typename BnRoutine<Selector>::Result;
  if constexpr (std::is_void_v<R>) {
    return;
  } else if constexpr (std::is_pointer_v<R>) {
    static_assert(BnRoutine<Selector>::kDefault == 0, "a handle's default is the null handle");
    return R{nullptr};
  } else {
    return static_cast<R>(BnRoutine<Selector>::kDefault);
  }
}
