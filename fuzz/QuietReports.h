// fuzz/QuietReports.h
//
// Keeps the library's reports out of a fuzz run: the debugger output goes
// nowhere and every box takes its safe answer (Ignore, No, OK), so that a
// reported check is passed over as in an unattended host, quickly and without
// waiting at a terminal. A fuzz target calls it once, from
// LLVMFuzzerInitialize.
//
//   QuietReports();
//   DebugStop(owner, "bad");                 // nothing shown, nothing asked
#pragma once

// Installs the silent debugger output and the safe box answers for the rest
// of the process.
void QuietReports();
