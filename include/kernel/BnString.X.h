// include/kernel/BnString.X.h
//
// Free helpers for Pascal strings (a length byte, then at most 255
// characters) and C strings held in buffers the caller owns: copying and
// converting with truncation, appending, equality, insertion and deletion,
// printf-style formatting, and comparisons made by the host; and
// TXStringList, a growable list of strings (at the end of this file). The caller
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
#include "kernel/TXString.h"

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

// ---------------------------------------------------------------------------
// TXStringList: an indexable list of strings that owns a pool of string
// objects. Slots are made in blocks of a size chosen at construction, each
// with its own TXString from the start; storing assigns into the slot's
// string, and removing clears it and keeps it for reuse. Slots only grow.
//
//   TXStringList list(0, 4);                 // no slots yet
//   list.Append("a");                        // 4 slots, count 1
//   list.Append("b");
//   list.SetAt(5, "f");                      // 8 slots: a, b, "", "", "", f
//   list.RemoveAt(1, 2);                     // a, "", "", f
//   bool found = false;
//   list.Find("F", found);                   // 3, found true
//
// Every block (the slot array, each slot's string and its buffer) comes from
// the library's heap; when one is not obtained the operation reports false and
// the list keeps what it had.
//
// Decisions where the behaviour was ours:
// - A block size of 0 is taken as 1.
// - GetAt beyond the slots (also in a list without slots) returns a spare
//   string shared by all lists, empty each time it is handed out, after the
//   report; below the slot count it returns the slot's (empty) string.
// - Counts that would pass 32 bits (an index of 0xFFFFFFFF, appending to a
//   list that full) are refused like an allocation that fails.
// - Assignment copies: the list takes the other's strings into its own slot
//   objects and keeps its block size.
// - A store also makes room for the text in the slot's string before it
//   changes anything: SetAt, Append and AppendList store nothing, and an
//   assignment leaves the list as it was, when that room is not obtained
//   (rather than counting an empty string as stored). A copy that cannot get
//   every string holds none.
class TXStringList {
public:
  // A list with no strings and room for nInitialSlots (rounded up to whole
  // blocks of nBlockSize).
  TXStringList(uint32_t nInitialSlots, uint32_t nBlockSize);
  // The other's strings in new objects, with its block size.
  TXStringList(const TXStringList& other);
  // The other's strings, assigned into this list's slots. A list that cannot
  // get slots for them stays as it was.
  TXStringList& operator=(const TXStringList& other);
  ~TXStringList();

  // Makes at least n slots, whole blocks of them. False when a block is not
  // obtained; the slots made until then stay.
  bool EnsureSlots(uint32_t n);
  // The number of strings.
  uint32_t GetCount() const { return fNumStringsStored; }
  // The number of slots, each holding a string.
  uint32_t GetSlotCount() const { return fNumSlots; }
  // String nIndex; an index at or past the count is reported (the check
  // "nIndex < fNumStringsStored") and gives the slot's empty string, or
  // beyond the slots an empty spare string.
  TXString& GetAt(uint32_t nIndex);
  const TXString& GetAt(uint32_t nIndex) const;
  // Shortens the list (RemoveAt) or lengthens it with empty strings; false
  // when the slots cannot be made.
  bool SetCount(uint32_t n);
  // String nIndex becomes value, the list growing to nIndex + 1 strings if
  // shorter; nothing when the slots or the room for the text cannot be made.
  void SetAt(uint32_t nIndex, const TXString& value);
  void SetAt(uint32_t nIndex, const char* value);
  void SetAt(uint32_t nIndex, const unsigned char* value);
  // Adds value at the end; false, adding nothing, when no slot or no room for
  // its text can be made.
  bool Append(const TXString& value);
  bool Append(const char* value);
  bool Append(const unsigned char* value);
  // Adds the other's strings at the end, in order (a list may append
  // itself); false, adding none, when the slots or the room for the texts
  // cannot be made.
  bool AppendList(const TXStringList& other);
  // Removes up to nCount strings from nIndex; the ones after them move down,
  // and the removed objects, cleared, go to the slots just after them.
  // Nothing when nIndex is at or past the count.
  void RemoveAt(uint32_t nIndex, uint32_t nCount);
  // The first index whose string equals sz ignoring case, with bFound true;
  // otherwise 0 with bFound false.
  int32_t Find(const char* sz, bool& bFound) const;

private:
  static TDebugObject Owner() { return TDebugObject("TXStringList", 0x80, 0, false); }
  static TXString& Spare();
  // Stores value as string nIndex, the count raised to cover it; false,
  // changing nothing, when the slot or the room for the text is not made.
  template <class Value> bool Store(uint32_t nIndex, const Value& value);
  bool MakeRoomFor(uint32_t first, const TXStringList& other);

  uint32_t fBlockSize;
  uint32_t fNumStringsStored = 0;
  uint32_t fNumSlots = 0;
  TXString** fStrings = nullptr;
};

inline const TXString& TXStringList::GetAt(uint32_t nIndex) const {
  BN_CHECK_IN("include/kernel/BnString.X.h", Owner(), nIndex < fNumStringsStored);
  return nIndex < fNumSlots ? *fStrings[nIndex] : Spare();
}

inline TXString& TXStringList::GetAt(uint32_t nIndex) {
  return const_cast<TXString&>(static_cast<const TXStringList&>(*this).GetAt(nIndex));
}
