// host/BnGlue.h
//
// The callback glue: one wrapper per host routine, generated from the routine
// table (host/BnRoutines.def). A wrapper takes the callback entry first, then
// the routine's arguments; it asks the entry's dispatcher for the routine and
// calls it, or returns the routine's fixed default when the host does not
// offer it. A missing routine is no error.
//
//   int32_t n = Bn_ToolPointCount(cbp);        // -1 when the host lacks it
//   Bn_SetFieldLength(cbp, 4, 12.5);           // the host gets &12.5
//   double in = LengthToPageInches(cbp, 1000); // 0.0 without the routine
//
// gCBP is the entry of the event in progress. Only the plug-in's entry point
// sets it; every wrapper saves it before the host routine runs and restores it
// afterwards, so that a host routine that re-enters the plug-in (and with it
// sets gCBP to another entry) leaves it as it was.
#pragma once

#include <cstdint>

#include "host/BnHostTypes.h"
#include "host/BnRoutine.h"

// The entry of the event in progress; null when no event runs.
extern HostEntry gCBP;

// The routine with the given selector, or null when the host does not offer
// it. A null entry, or an entry whose slot holds no dispatcher, offers
// nothing. Inline, so that a host call is the dispatcher's call and the
// routine's, and no third.
inline HostRoutine BnLookUp(HostEntry cbp, uint32_t selector) {
  if (cbp == nullptr || *cbp == nullptr) [[unlikely]] {
    return nullptr;
  }
  return (*cbp)(selector);
}

// Saves gCBP on construction and restores it on destruction.
class BnSavedCBP {
public:
  BnSavedCBP() : fSaved(gCBP) {}
  ~BnSavedCBP() { gCBP = fSaved; }
  BnSavedCBP(const BnSavedCBP&) = delete;
  BnSavedCBP& operator=(const BnSavedCBP&) = delete;

private:
  HostEntry fSaved;
};

// The wrapper of routine Selector. Narrow results need no masking here: the
// routine is called through its 8- or 16-bit result type, so only those bits
// are read back.
template <uint32_t Selector, class Signature = typename BnRoutine<Selector>::Signature>
struct BnWrapper;
template <uint32_t Selector, class R, class... A> struct BnWrapper<Selector, R(A...)> {
  R operator()(HostEntry cbp, typename BnArgument<A>::Param... args) const {
    using HostFn = typename BnRoutine<Selector>::HostFn;
    const auto routine = reinterpret_cast<HostFn>(BnLookUp(cbp, Selector));
    if (routine == nullptr) [[unlikely]] {
      return BnDefaultResult<Selector>();
    }
    const BnSavedCBP saved;
    return routine(BnArgument<A>::Pass(args)...);
  }
};

// Bn_NewHandle, Bn_ToolPointCount, ...: one wrapper object per table row.
#define BN_ROUTINE(Sel, Name, R, Def, Args) inline constexpr BnWrapper<Sel> Name{};
#include "host/BnRoutines.def"

// The printed size in inches of a world length: Bn_LengthToPageInches with
// the length's address and a result initialised to 0.0.
double LengthToPageInches(HostEntry cbp, double length);

// The same conversion through selector 82.
double LengthToPageInchesAlt(HostEntry cbp, double length);

// Pin a memory block while a direct pointer into it is held, and release it.
void LockHandle(HostEntry cbp, MemHandle handle);
void UnlockHandle(HostEntry cbp, MemHandle handle);
