// host/BnGlue.cpp: the global callback entry, routine look-up and the
// conveniences built on the wrappers.
#include "host/BnGlue.h"

// Finds host routines through the dispatcher an entry points to, and turns a few generated
// wrappers into plainer calls that return their value or hide a lock flag.
HostEntry gCBP = nullptr;

HostRoutine BnLookUp(HostEntry cbp, uint32_t selector) {
  if (cbp == nullptr || *cbp == nullptr) {
    return nullptr;
  }
  return (*cbp)(selector);
}

namespace {

template <class Convert>
double ConvertLength(const Convert& convert, HostEntry cbp, double length) {
  double result = 0.0;
  // When the host lacks the routine, convert returns without writing, so the 0.0 above is the
  // answer.
  convert(cbp, &length, &result);
  return result;
}

} // namespace

double LengthToPageInches(HostEntry cbp, double length) {
  return ConvertLength(Bn_LengthToPageInches, cbp, length);
}

double LengthToPageInchesAlt(HostEntry cbp, double length) {
  return ConvertLength(Bn_LengthToPageInchesAlt, cbp, length);
}

void LockHandle(HostEntry cbp, MemHandle handle) {
  Bn_LockHandle(cbp, handle, 1);
}

void UnlockHandle(HostEntry cbp, MemHandle handle) {
  Bn_LockHandle(cbp, handle, 0);
}
