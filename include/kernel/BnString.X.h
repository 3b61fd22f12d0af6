// include/kernel/BnString.X.h
//
// Free helpers for Pascal strings (a length byte, then at most 255
// characters) and C strings held in buffers the caller owns: copying and
// converting with truncation, appending, equality, insertion and deletion,
// printf-style formatting, and comparisons made by the host. The caller
// passes the size n of a destination in bytes: for a Pascal destination it
// counts the length byte (so at most n - 1 characters, and n is at most 256),
// for a C destination the NUL. Nothing here allocates.
//
//   unsigned char p[256];
//   CToPStr("hello", p, 4);                  // p: {3, 'h', 'e', 'l'}
//   char c[8];
//   PToCStr(p, c, sizeof c);                 // "hel"
//   CStrCatC(c, "lo!", sizeof c);            // "hello!"
//   PStrEqualC(p, "hel");                    // true
//   PStrPrintf(p, "%d", 42);                 // 2; p: {2, '4', '2'}
//   HostStringsEqual(p, "HEL");              // the host decides
//
// Decisions where the behaviour was ours:
// - The C formatters take the size of their destination (the C library's
//   safe form): CStrPrintf(out, n, format, ...). Every formatter keeps what
//   fits (a Pascal result at most 255 characters) and returns the number of
//   characters it kept; -1 after an output error of the C library, with an
//   empty result.
// - A Pascal result never holds more than 255 characters: BufToPStr cuts
//   there, and the appending helpers treat a size above 256 as 256.
// - PStrInsert at a position past the end of dst inserts at its end.
// - Source and destination may overlap in every copy.
// - Every scan of a destination for its NUL stays within the n bytes given;
//   PStrEqualC never reads the C string past its NUL.
// - The host comparisons need no event in progress: without a host they give
//   false and 0.
#pragma once

#include <cstdint>

#include "kernel/BnDebug.h"

// ---------------------------------------------------------------------------
// Copying and converting, truncated to the destination. Nothing happens for
// a null destination or n = 0; a null source gives an empty result. The four
// with a Pascal side report n > 256 (the check "n <= 256"); CToPStr then works
// with 256.
//
//   PStrCopy(hello, dst, 4);                 // {3, 'h', 'e', 'l'}
//   CToPStr("abc", dst, 10);                 // {3, 'a', 'b', 'c', 0}
//   PToCStr(ps255, c, 256);                  // all 255 characters, then NUL

void PStrCopy(const unsigned char* src, unsigned char* dst, uint32_t n);
// Copies up to n - 1 characters, and the NUL after them when it fits.
void CToPStr(const char* src, unsigned char* dst, uint32_t n);
void BufToPStr(const void* src, uint32_t length, unsigned char* dst, uint32_t n);
// A NUL among the characters ends the copy; the rest up to the count is NUL.
void PToCStr(const unsigned char* src, char* dst, uint32_t n);
void CStrCopy(const char* src, char* dst, uint32_t n);
void BufToCStr(const void* src, uint32_t length, char* dst, uint32_t n);

// ---------------------------------------------------------------------------
// Appending, as much as fits in n bytes. The Pascal forms return dst (changed
// only when it has room); CStrCatP returns where the appended text begins.
//
//   PStrCat(abc, de, 5);                     // {4, 'a', 'b', 'c', 'd'}
//   CStrCatC(c, "de", 5);                    // "abc" becomes "abcd"

unsigned char* PStrCat(unsigned char* dst, const unsigned char* src, uint32_t n);
unsigned char* PStrCatC(unsigned char* dst, const char* src, uint32_t n);
unsigned char* PStrCatBuf(unsigned char* dst, const void* src, uint32_t length, uint32_t n);
char* CStrCatP(char* dst, const unsigned char* src, uint32_t n);
char* CStrCatC(char* dst, const char* src, uint32_t n);
char* CStrCatBuf(char* dst, const void* src, uint32_t length, uint32_t n);

// ---------------------------------------------------------------------------
// Equality, byte for byte; a null string equals an empty one.
//
//   PStrEqual(nullptr, empty);               // true
//   CStrEqual("ab", "abc");                  // false

bool PStrEqual(const unsigned char* a, const unsigned char* b);
bool PStrEqualC(const unsigned char* p, const char* c);
bool CStrEqual(const char* a, const char* b);

// ---------------------------------------------------------------------------
// Comparisons by the host, through gCBP: equality (Bn_EqualStrings, mode 2),
// and ordering (Bn_CompareStrings, mode 1, or mode 2 for the Alt form),
// passed on as the host answers. A Pascal argument goes as a C string.

bool HostStringsEqual(const unsigned char* a, const unsigned char* b);
bool HostStringsEqual(const unsigned char* a, const char* b);
bool HostStringsEqual(const char* a, const char* b);
int16_t HostCompareStrings(const unsigned char* a, const unsigned char* b);
int16_t HostCompareStrings(const unsigned char* a, const char* b);
int16_t HostCompareStrings(const char* a, const char* b);
int16_t HostCompareStringsAlt(const unsigned char* a, const unsigned char* b);
int16_t HostCompareStringsAlt(const unsigned char* a, const char* b);
int16_t HostCompareStringsAlt(const char* a, const char* b);

// ---------------------------------------------------------------------------
// Editing in place.
//
//   PStrInsert(xy, abc, 2);                  // {5, 'a', 'X', 'Y', 'b', 'c'}
//   PStrDelete(abc, 2, 5);                   // {1, 'a'}
//   CStrDelete(s, 1, 99);                    // "abc" becomes "a"

// Inserts src before the 1-based position pos (1 to 255) of dst, a 256-byte
// buffer, as much as fits in 255 characters.
void PStrInsert(const unsigned char* src, unsigned char* dst, uint8_t pos);
// Deletes count characters (1 to 255) from the 1-based position pos, or
// everything from pos on; nothing when pos is past the end.
void PStrDelete(unsigned char* p, uint8_t pos, uint8_t count);
// Deletes count characters from the 0-based position pos, or everything
// from pos on; nothing when pos is past the end.
void CStrDelete(char* s, uint32_t pos, uint32_t count);

// ---------------------------------------------------------------------------
// Formatting. The P forms write a Pascal result into a 256-byte buffer; the
// C forms a C string into n bytes. The ...P forms take a Pascal format.
//
//   char c[4];
//   CStrPrintf(c, sizeof c, "%d", 12345);    // 3: "123"

int32_t CStrPrintf(char* out, uint32_t n, const char* format, ...) BN_PRINTF_FORMAT(3, 4);
int32_t PStrPrintf(unsigned char* out, const char* format, ...) BN_PRINTF_FORMAT(2, 3);
int32_t CStrPrintfP(char* out, uint32_t n, const unsigned char* format, ...);
int32_t PStrPrintfP(unsigned char* out, const unsigned char* format, ...);
// Turns the C string in buffer into a Pascal string (its first 255
// characters) in the same bytes.
void CToPStrInPlace(char* buffer);

// ---------------------------------------------------------------------------
// Small tests.

// The length byte; 0 for null.
inline uint8_t PStrLength(const unsigned char* p) {
  return p != nullptr ? p[0] : 0;
}
// True for null or length 0.
inline bool PStrIsEmpty(const unsigned char* p) {
  return p == nullptr || p[0] == 0;
}
inline bool CStrIsEmpty(const char* s) {
  return s == nullptr || s[0] == '\0';
}
// Whether value, as an unsigned byte, lies in lo to hi.
//
//   InByteRange('\xE9', 0x80, 0xFF);         // true
inline bool InByteRange(char value, uint8_t lo, uint8_t hi) {
  const auto byte = static_cast<uint8_t>(value);
  return lo <= byte && byte <= hi;
}

// A Pascal string as a C string, in a 256-byte array on the stack.
//
//   TempCString c(ps);                       // PToCStr(ps, array, 256)
//   std::strlen(c);                          // ps[0], unless ps holds a NUL
class TempCString {
public:
  explicit TempCString(const unsigned char* ps) { PToCStr(ps, fText, sizeof fText); }
  operator const char*() const { return fText; }

private:
  char fText[256];
};
