// hostsim/model/ServedRoutines.h
//
// The routines hostsim serves: one function per row of the routine table
// (host/BnRoutines.def), named after the row and of its type
// (ServedFunction, RoutineThunk.h). ServeHostRoutines registers each row's
// function under the row's selector, so a routine of the wrong signature
// does not compile, a row without a routine does not link, and no routine
// is served under another row's number. What each one does, where the
// host's behaviour was ours to choose, is written down in docs/hostsim.md.
//
//   MemHandle served::Bn_NewHandle(Host& host, int32_t size) { ... }
//   Host host;                               // ServeHostRoutines(host) ran
//   host.Offers(BnSelector::Bn_NewHandle);   // true
#pragma once

#include "hostsim/model/Host.h"
#include "hostsim/model/RoutineThunk.h"

namespace served {
#define BN_ROUTINE(Sel, Name, R, Def, Args) ServedFunction<Sel> Name;
#include "host/BnRoutines.def"
} // namespace served

// Registers every routine of the table.
void ServeHostRoutines(Host& host);
