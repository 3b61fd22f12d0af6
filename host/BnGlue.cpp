// host/BnGlue.cpp: the global callback entry and the conveniences built on
// the wrappers.
#include "host/BnGlue.h"

// Finds host routines through the dispatcher an entry points to, and turns a few generated
// wrappers into plainer calls that return their value or hide a lock flag.
HostEntry gCBP = nullptr;

namespace {

// The wrapper is taken by value: it is an empty object, and its address
// would be the only use of the variable.
template <class Convert> double ConvertLength(Convert convert, HostEntry cbp, double length) {
  double result = 0.0;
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
