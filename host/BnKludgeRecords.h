// host/BnKludgeRecords.h
//
// The service requests the support library sends through Bn_Kludge
// (selector 326): their codes and the records they pass. The library fills
// these records and the host reads them, so both include this one
// declaration.
//
// Layouts: on the 32-bit targets every record has exactly the size and
// offsets the host expects (asserted below). On x86-64 the address fields are
// pointer-wide and the records grow accordingly; the field order stays.
//
//   TDebugCheckRecord check{};                   // 26 bytes on 32-bit
//   check.pointer = buffer; check.size = 256;
//   int32_t verdict = 0;
//   Bn_Kludge(gCBP, kKludgeDebugCheckPointer, &check, &verdict);
#pragma once

#include <cstddef>
#include <cstdint>

// Request codes.
enum : int16_t {
  kKludgeDebugMessage = 2001,            // TDebugMessageRecord; no output
  kKludgeDebugPrint = 2002,              // a NUL-terminated text; no output
  kKludgeDebugCheckPointer = 2003,       // TDebugCheckRecord; int32 verdict
  kKludgeDebugCheckHandle = 2004,        // TDebugCheckRecord; int32 verdict
  kKludgeDebugOwner = 2005,              // a NUL-terminated owner name; no output
  kKludgeDebugCheckCString = 2007,       // TDebugStringCheckRecord; int32 verdict
  kKludgeDebugCheckPString = 2008,       // TDebugStringCheckRecord; int32 verdict
  kKludgeAlturaBufFunctionAccess = 5678, // CharConvRecord; int16 copySize
};

#pragma pack(push, 2)

// A stop's or an assertion's text, with the name of its owner (2001).
struct TDebugMessageRecord {
  const char* ownerName;
  const char* text;
};

// A pointer (2003) or memory handle (2004) for the host to judge. The host
// writes a non-zero verdict when it finds a problem.
struct TDebugCheckRecord {
  int16_t reserved; // 0
  const char* ownerName;
  const char* fileName; // the source file of the check
  int32_t line;
  const char* expression; // the name of the variable under test
  const void* pointer;    // the pointer or the memory handle
  int32_t size;           // 2003: size in bytes; 2004: a further value
};

// A C (2007) or Pascal (2008) string for the host to judge.
struct TDebugStringCheckRecord {
  uint8_t wantVerdict; // Boolean
  uint8_t reserved;    // 0
  const char* ownerName;
  const char* fileName;
  int32_t line;
  const char* expression;
  const void* string;
  int32_t valueA;
  int32_t valueB;
};

#pragma pack(pop)

// One chunk of a character-set conversion (5678): kind 0 converts ANSI to
// Mac, kind 1 Mac to ANSI. Each kind uses its own pair of address fields;
// the others are not read. The host answers with the int16 number of bytes
// it wrote at the destination.
struct CharConvRecord {
  int32_t kind;
  const unsigned char* ansiToMacSource;
  const unsigned char* macToAnsiSource;
  unsigned char* macToAnsiDestination;
  unsigned char* ansiToMacDestination;
  int16_t sourceCount; // 1 to 32
  int16_t reserved;    // Mac to ANSI: 0
};

#if defined(__i386__)
static_assert(sizeof(TDebugMessageRecord) == 8);
static_assert(sizeof(TDebugCheckRecord) == 26);
static_assert(offsetof(TDebugCheckRecord, ownerName) == 2);
static_assert(offsetof(TDebugCheckRecord, fileName) == 6);
static_assert(offsetof(TDebugCheckRecord, line) == 10);
static_assert(offsetof(TDebugCheckRecord, expression) == 14);
static_assert(offsetof(TDebugCheckRecord, pointer) == 18);
static_assert(offsetof(TDebugCheckRecord, size) == 22);
static_assert(sizeof(TDebugStringCheckRecord) == 30);
static_assert(offsetof(TDebugStringCheckRecord, reserved) == 1);
static_assert(offsetof(TDebugStringCheckRecord, ownerName) == 2);
static_assert(offsetof(TDebugStringCheckRecord, fileName) == 6);
static_assert(offsetof(TDebugStringCheckRecord, line) == 10);
static_assert(offsetof(TDebugStringCheckRecord, expression) == 14);
static_assert(offsetof(TDebugStringCheckRecord, string) == 18);
static_assert(offsetof(TDebugStringCheckRecord, valueA) == 22);
static_assert(offsetof(TDebugStringCheckRecord, valueB) == 26);
static_assert(sizeof(CharConvRecord) == 24);
static_assert(offsetof(CharConvRecord, ansiToMacSource) == 4);
static_assert(offsetof(CharConvRecord, macToAnsiSource) == 8);
static_assert(offsetof(CharConvRecord, macToAnsiDestination) == 12);
static_assert(offsetof(CharConvRecord, ansiToMacDestination) == 16);
static_assert(offsetof(CharConvRecord, sourceCount) == 20);
static_assert(offsetof(CharConvRecord, reserved) == 22);
#endif
