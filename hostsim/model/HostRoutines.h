// hostsim/model/HostRoutines.h
//
// The host routines hostsim offers, registered on a Host when it is made.
// Each routine works on the Host's model; what each one does, where the
// host's behaviour was ours to choose, is written down in docs/hostsim.md.
//
//   Host host;                               // ServeHostRoutines(host) ran
//   host.Offers(621);                        // true: Bn_ToolPointCount
//   host.Offers(17);                         // true: Bn_NewLine
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "hostsim/model/Host.h"

// Registers every routine hostsim offers.
void ServeHostRoutines(Host& host);

// The routines on the drawing's objects (hostsim/model/DrawingRoutines.cpp).
void ServeDrawingRoutines(Host& host);

// Bn_Kludge: the debug requests 2001 to 2008 and the character-set
// conversion 5678; any other code is refused (result 0).
int8_t ServeKludge(Host& host, int16_t code, void* input, void* output);

// The Pascal string's bytes (empty for null).
std::string PascalBytes(const unsigned char* text);

// Notes a breach "NAME: null WHAT" when pointer is null; true when it is not.
bool RequirePointer(Host& host, const char* routine, const void* pointer, const char* what);

// RequirePointer for each pointer and what it is, up to the first null one.
struct NamedPointer {
  const void* pointer;
  const char* what;
};
bool RequirePointers(Host& host, const char* routine, std::initializer_list<NamedPointer> pointers);
