// hostsim/model/ServedRoutines.cpp: every row's routine, registered by its row.
#include "hostsim/model/ServedRoutines.h"

void ServeHostRoutines(Host& host) {
#define BN_ROUTINE(Sel, Name, R, Def, Args) ServeRoutine<Sel, &served::Name>(host);
#include "host/BnRoutines.def"
}
