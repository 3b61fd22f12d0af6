// hostsim/model/HostRoutines.h
//
// What the routines hostsim serves (ServedRoutines.h) share: the bytes of a
// Pascal string, and the check of a pointer the host must read or write,
// noted as a breach of the routine in progress when it is null.
//
//   PascalBytes(label);                      // "\xC6X:" for the bytes 3 C6 58 3A
//   RequirePointer(host, size, "size");      // in Bn_HandleSize, when size is
//                                            // null: "Bn_HandleSize: null size"
#pragma once

#include <initializer_list>
#include <string>

#include "hostsim/model/Host.h"

// The Pascal string's bytes (empty for null).
std::string PascalBytes(const unsigned char* text);

// Notes a breach "null WHAT" when pointer is null; true when it is not.
bool RequirePointer(Host& host, const void* pointer, const char* what);

// RequirePointer for each pointer and what it is, up to the first null one.
struct NamedPointer {
  const void* pointer;
  const char* what;
};
bool RequirePointers(Host& host, std::initializer_list<NamedPointer> pointers);
