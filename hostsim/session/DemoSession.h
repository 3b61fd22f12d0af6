// hostsim/session/DemoSession.h
//
// The session `hostsim` runs when it is given no arguments:
// examples/demo.hostsim, compiled in so that it travels with the executable.
//
//   ParseSession(kDemoSession, &error);      // the demo's commands
#pragma once

// The text of examples/demo.hostsim.
extern const char* const kDemoSession;
