// include/kernel/TXString.h
//
// TXString, the support library's string class. Its buffer is at once a
// Pascal string and a C string: byte 0 holds the length (255 when longer),
// the characters follow, and a NUL ends them, so the host's Pascal-string
// interfaces and C interfaces both take the buffer as it is. Characters are
// bytes; lengths and positions are unsigned 32-bit counts, position 0 first.
//
//   TXString s("abc");
//   s.GetCString();                          // "abc"
//   s.GetPascalString();                     // {3, 'a', 'b', 'c', 0}
//   s.GetBufferSize();                       // 16: 3 + 2 rounded up to 16
//   s += 'd';                                // "abcd"
//   s.Append(-12);                           // "abcd-12"
//   s.Mid(1, 2);                             // "bc"
//   s.Format("%d-%s", 7, "x");               // "7-x", buffer 5 bytes
//
// Buffers grow in steps of 16 bytes to the smallest size that fits, and
// nothing is allocated ahead; Clear(false), ShrinkBuffer and every Format
// give memory back. Every block comes from the library's heap
// (kernel/KrMemory.h), which gives null rather than throwing.
//
// The string is its own owner for debug reports (a TDebugObject, "Unnamed"
// unless set): its index checks and argument checks report with it, and are
// therefore silent by default, while the host's debug hooks still judge its
// text arguments. The buffer's own checks report with the developer owner
// "TXString" (category 7).
//
// Decisions where the behaviour was ours:
// - No buffer. A string whose first buffer cannot be obtained is empty: its
//   buffer size is 0, and its C and Pascal views are a shared, read-only
//   empty buffer (GetCString() is "", GetPascalString() has length 0). Every
//   operation works on it; each one that needs room tries to allocate again.
//   Nothing writable is handed out for it: SetLength, SyncLength and
//   GetPascalBuffer give null, GetCharPtr the scratch byte.
// - A reservation that fails leaves the string unchanged: Append, Insert,
//   Assign and Format then change nothing, and GetPascalBuffer returns null.
// - ReallocBuffer never shrinks a buffer below what its text needs
//   (GetLength() + 2 bytes): a smaller size is raised to that.
// - SetLength refuses a length the buffer cannot hold (the check
//   "len <= Capacity()"), and SyncLength never looks for the NUL beyond the
//   buffer: without one, the text ends at the buffer's last byte.
// - Text taken from the string's own buffer is read where it lies, before
//   and after the buffer moves, and ends at the string's NUL at the latest:
//   s.Append(s) doubles s, s = s keeps s, s.Insert(1, s.GetCString()) puts
//   a copy of s after its first character, and s.Assign(s.GetCString() + 2)
//   drops two characters. Format builds its result apart from the buffer, so
//   its format and arguments may point into it.
// - Format keeps the first 10239 characters of a longer result (after the
//   stop report) and makes the string empty when the C library reports an
//   output error. A null format formats as empty.
// - Insert at a position past the end inserts at the end (the check
//   "pos <= fLength"); a null text argument anywhere inserts, appends or
//   assigns nothing (an assignment of null empties the string).
// - The check for a NUL inside the text (SetLength's) looks at the
//   characters an operation wrote: appending to a string that already held a
//   NUL does not report it again.
// - Mid never writes into the source, so a const string can be cut.
// - The shared scratch byte is NUL again each time it is handed out.
// - ToLong clamps a value beyond 32 bits to the nearest limit (the C
//   library's atoi leaves that undefined); an empty text is 0.
// - The character-set conversions ask the host only while the block has room
//   left, never move past the block whatever sizes the host reports (a
//   negative size counts as 0), and keep a terminator after the block. After
//   the overwrite report the string holds the block's text. The result is
//   capped at 32767 bytes. Without a host (gCBP null, or no routine) every
//   chunk fails its check and the string becomes empty.
// - Searching: a null text argument compares and searches as empty. A set
//   is classified once per search, not at every position. Character and set
//   searches judge the byte types as they go, without storing them, so they
//   allocate nothing and cannot fail; a case-ignoring search whose copies
//   cannot be made gives -1.
// - Replace with an empty or null search text replaces nothing. It builds
//   the result in one pass in a new block (as large as the edits in place
//   would leave the buffer), so its arguments may come from the string's own
//   text and a block not obtained changes nothing. The host judges the
//   search text ("szSub") once, and the replacement ("sz") once when
//   something is replaced.
// - TrimRight of blanks and tabs only empties the string, as TrimLeft does.
#pragma once

#include <concepts>
#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "host/BnGlue.h"
#include "kernel/BnDebug.h"

// Buffers are allocated in multiples of this many bytes.
inline constexpr uint32_t kTXStringBlockSize = 16;
// The characters a default-constructed string has room for.
inline constexpr uint32_t kTXStringDefaultCapacity = 30;
// A formatted result holds fewer characters than this.
inline constexpr uint32_t kTXStringFormatLimit = 10240;

class TXString : public TDebugObject {
public:
  // ---------------------------------------------------------------------
  // Construction. The constructors without a TDebugObject give the base
  // "Unnamed"; the others copy dbg. A null text constructs an empty string.
  //
  //   TXString a;                            // "", buffer 32
  //   TXString b(owner, "abc");              // reports with owner
  //   TXString c('-', 3);                    // "---"
  TXString();
  // A copy of other's text, with the base "Unnamed".
  TXString(const TXString& other);
  TXString(const TDebugObject& dbg, uint32_t capacity);
  TXString(const TDebugObject& dbg, const char* sz);
  TXString(const TDebugObject& dbg, const unsigned char* ps);
  TXString(const TDebugObject& dbg, const TXString& other);
  // count copies of ch.
  TXString(char ch, uint32_t count);
  TXString(const char* sz);
  TXString(const unsigned char* ps);
  virtual ~TXString();

  // The base becomes a copy of dbg.
  void SetDebugObject(const TDebugObject& dbg);

  // ---------------------------------------------------------------------
  // Storage

  // Empties the string (freeing its buffer), reserves room for capacity
  // characters and resets the base to "Unnamed".
  void InitBuffer(uint32_t capacity);
  // Makes room for nChars characters (nChars + 2 bytes, rounded up to 16);
  // never shrinks. False when no block is obtained.
  //
  //   TXString s;                            // buffer 32
  //   s.ReserveBuffer(31);                   // true: buffer 48
  bool ReserveBuffer(uint32_t nChars);
  // Reallocates to exactly newSize bytes (at least GetLength() + 2; fewer
  // than 2 is also reported). False when no block is obtained.
  bool ReallocBuffer(uint32_t newSize);
  // Reallocates to exactly GetLength() + 2 bytes.
  void ShrinkBuffer();
  // Sets the length, rewrites the NUL after it and the length byte; returns
  // the buffer (null when the string has none). Reports a NUL within the
  // first len characters, and refuses a length the buffer has no room for.
  unsigned char* SetLength(uint32_t len);
  // SetLength(the length of the C string at byte 1), after direct writes
  // into the buffer.
  unsigned char* SyncLength();
  // Empties the string; shrinks the buffer to 2 bytes unless bKeepBuffer.
  void Clear(bool bKeepBuffer);
  // len 0: Clear(false); len below the length: truncates; otherwise reserves
  // room for len characters and keeps the length. False when that fails.
  //
  //   TXString s("0123456789");
  //   s.Resize(5);                           // "01234"
  bool Resize(uint32_t len);
  // Resize(len), then the positions from the old length up to len - 1 get
  // chFill and the length becomes len. Nothing is filled when Resize fails.
  //
  //   TXString s("abc");
  //   s.Resize(8, 'x');                      // "abcxxxxx"
  bool Resize(uint32_t len, char chFill);
  // The bytes allocated for the buffer; 0 when the string has none.
  uint32_t GetBufferSize() const { return fBufferSize; }

  // ---------------------------------------------------------------------
  // Access

  uint32_t GetLength() const { return fLength; }
  bool IsEmpty() const { return fLength == 0; }
  const char* GetCString() const { return reinterpret_cast<const char*>(fData) + 1; }
  // The buffer as a Pascal string; a string of more than 255 characters makes
  // the stop report and shows its first 255.
  const unsigned char* GetPascalString() const;
  // Resize(len), then the buffer, writable, for up to len characters (and
  // the 255 report for a longer string); null when Resize fails. Call
  // SyncLength or SetLength after writing.
  unsigned char* GetPascalBuffer(uint32_t len);
  // The address of character nIndex (the NUL at GetLength() too when
  // bAllowNull); otherwise the check fails and the result is the shared
  // scratch byte, NUL.
  char* GetCharPtr(uint32_t nIndex, bool bAllowNull);
  // Character nIndex; NUL at GetLength() and, after the check, beyond.
  //
  //   TXString("abc").GetAt(3);              // '\0'
  char GetAt(uint32_t nIndex) const;
  // Below the length: character nIndex becomes ch; at the length: appends
  // ch; beyond: the stop report, and nothing changes.
  //
  //   TXString s("abc");
  //   s.SetAt(3, 'd');                       // "abcd"
  void SetAt(uint32_t nIndex, char ch);
  // Copies the C string (GetLength() + 1 bytes) to sz, or the Pascal string
  // (its length byte and at most 255 characters) to ps; nothing for null.
  void CopyToC(char* sz) const;
  void CopyToPascal(unsigned char* ps) const;
  // The number at the start of the text, as the C library's atoi and atof
  // read it.
  //
  //   TXString("42abc").ToLong();            // 42
  int32_t ToLong() const;
  double ToDouble() const;

  // ---------------------------------------------------------------------
  // Assignment: the text is replaced; the base stays. A number gives its
  // decimal text (a long all of it, of whatever width the target gives it).
  //
  //   s = "xy";                              // "xy"
  //   s = -7;                                // "-7"
  //   s = 1234567L;                          // "1234567"
  TXString& Assign(const char* sz);
  TXString& Assign(const unsigned char* ps);
  TXString& Assign(const TXString& other);
  TXString& Assign(int32_t n);
  TXString& Assign(long n);
  TXString& operator=(const char* sz) { return Assign(sz); }
  TXString& operator=(const unsigned char* ps) { return Assign(ps); }
  TXString& operator=(const TXString& other) {
    if (&other != this) {
      Assign(other);
    }
    return *this;
  }
  TXString& operator=(int32_t n) { return Assign(n); }
  TXString& operator=(long n) { return Assign(n); }

  // Appending. A Pascal string's characters are appended as they are (a NUL
  // among them is reported); a NUL character appends nothing.
  //
  //   TXString s("a");
  //   s.Append("bc").Append('d').Append(5);  // "abcd5"
  TXString& Append(const char* sz);
  TXString& Append(const unsigned char* ps);
  TXString& Append(char ch);
  TXString& Append(int32_t n);
  TXString& Append(long n);
  TXString& Append(const TXString& other);
  TXString& operator+=(const char* sz) { return Append(sz); }
  TXString& operator+=(const unsigned char* ps) { return Append(ps); }
  TXString& operator+=(char ch) { return Append(ch); }
  TXString& operator+=(int32_t n) { return Append(n); }
  TXString& operator+=(long n) { return Append(n); }
  TXString& operator+=(const TXString& other) { return Append(other); }

  // ---------------------------------------------------------------------
  // Substrings, with the base "Unnamed". A first position at or past the end
  // gives "" (the check "nFirst < fLength"); a count past the end is cut
  // there (the check "nFirst + nCount <= fLength").
  //
  //   TXString s("abcd");
  //   s.Mid(1, 2);                           // "bc"
  //   s.Mid(1, 10);                          // "bcd"
  //   s.Left(2);                             // "ab"
  //   s.Right(3);                            // "bcd"
  //   s.Right(5);                            // "": the first position wraps
  TXString Mid(uint32_t nFirst, uint32_t nCount) const;
  TXString Mid(uint32_t nFirst) const;
  TXString Left(uint32_t nCount) const;
  TXString Right(uint32_t nCount) const;

  // Editing.
  //
  //   TXString s("abcd");
  //   s.Delete(1, 99);                       // "a"
  //   s.Insert(0, "xy");                     // "xya"
  //   s.Insert(1, '-', 3);                   // "x---ya"
  //   s.MakeUpper();                         // "X---YA"
  //   s.MakeReverse();                       // "AY---X"

  // Removes up to count characters from pos; nothing when pos is at or past
  // the end (the check "pos < fLength").
  void Delete(uint32_t pos, uint32_t count);
  // Inserts sz, or ps's characters up to a NUL among them, before pos.
  void Insert(uint32_t pos, const char* sz);
  void Insert(uint32_t pos, const unsigned char* ps);
  // Inserts cnt copies of ch before pos; nothing for cnt 0 (the check
  // "cnt > 0").
  void Insert(uint32_t pos, char ch, uint32_t cnt);
  // Every character through the C library's toupper or tolower (bytes as
  // unsigned values); the byte order reversed.
  void MakeUpper();
  void MakeLower();
  void MakeReverse();

  // ---------------------------------------------------------------------
  // Formatting: the text becomes the printf-style result, at most 10239
  // characters (a longer one makes the stop report), and the buffer is
  // shrunk to fit it.
  //
  //   s.Format("%d-%s", 7, "x");             // "7-x", GetBufferSize() 5
  //   s.Format(pascalFormat, 7);             // the same from a Pascal format
  void FormatV(const char* format, va_list args) BN_PRINTF_FORMAT(2, 0);
  void Format(const char* szFormat, ...) BN_PRINTF_FORMAT(2, 3);
  void Format(const unsigned char* psFormat, ...);
  // With another string's text as the format; its text is not checked.
  // (A template, because C variadic arguments cannot follow a reference.)
  template <class Text, class... Args>
  requires std::same_as<Text, TXString>
  void Format(const Text& format, Args... args) { FormatUnchecked(format.GetCString(), args...); }

  // ---------------------------------------------------------------------
  // Character-set conversion through the host (request 5678, 32 bytes a
  // call): the text is replaced by what the host writes. The result is the
  // number of bytes the host reported; 0 for an empty string, and 0 with
  // the string unchanged when no block is obtained.
  //
  //   TXString s("caf\xE9");
  //   s.AnsiToMac();                         // 4; s is "caf\x8E"
  int16_t AnsiToMac();
  int16_t MacToAnsi();

  // ---------------------------------------------------------------------
  // Comparison: the sign tells the order (byte values, unsigned). A Pascal
  // argument compares its characters, and a string longer than it (or
  // otherwise equal but of another length) is greater. The NoCase forms
  // compare bytes through the C library's tolower. A null argument compares
  // as empty.
  //
  //   TXString("abc").Compare(pascalAb);     // 1
  //   TXString("ABC").CompareNoCase("abc");  // 0
  int32_t Compare(const char* sz) const;
  int32_t Compare(const unsigned char* ps) const;
  int32_t CompareNoCase(const char* sz) const;
  int32_t CompareNoCase(const unsigned char* ps) const;

  // ---------------------------------------------------------------------
  // Searching. A result is a position, -1 when nothing is found. The
  // character and set searches know the code page's double-byte characters:
  // ch, or a member of the set, is found only as a single-byte character of
  // this string or of the set. The set searches try every byte of this
  // string. Substring search compares plain bytes.
  //
  //   TXString s("abca");
  //   s.Find('c', 0);                        // 2
  //   s.ReverseFind('a');                    // 3
  //   s.FindOneOf("xc");                     // 2
  //   s.FindNotOneOf("ab");                  // 2
  //   s.ReverseFindNotOneOf("a");            // 2
  //   s.Find(1, "a", false);                 // 3
  //   s.Find("BC", true);                    // 1

  // The first position from nFirst holding ch; -1, without a report, when
  // nFirst is at or past the end.
  int32_t Find(char ch, uint32_t nFirst) const;
  // The last position holding ch.
  int32_t ReverseFind(char ch) const;
  // The first or last position whose character is, or is not, in the set.
  int32_t FindOneOf(const TXString& set) const;
  int32_t FindOneOf(const char* szCharSet) const;
  int32_t FindOneOf(const unsigned char* psCharSet) const;
  int32_t FindNotOneOf(const TXString& set) const;
  int32_t FindNotOneOf(const char* szCharSet) const;
  int32_t FindNotOneOf(const unsigned char* psCharSet) const;
  int32_t ReverseFindOneOf(const TXString& set) const;
  int32_t ReverseFindOneOf(const char* szCharSet) const;
  int32_t ReverseFindOneOf(const unsigned char* psCharSet) const;
  int32_t ReverseFindNotOneOf(const TXString& set) const;
  int32_t ReverseFindNotOneOf(const char* szCharSet) const;
  int32_t ReverseFindNotOneOf(const unsigned char* psCharSet) const;
  // The first position from nFirst where the substring begins (an empty or
  // null one at nFirst); -1 when nFirst is at or past the end (the check
  // "nFirst < fLength").
  int32_t Find(uint32_t nFirst, const char* szSub, bool bIgnoreCase) const;
  int32_t Find(uint32_t nFirst, const unsigned char* psSub, bool bIgnoreCase) const;
  int32_t Find(uint32_t nFirst, const TXString& sub, bool bIgnoreCase) const;
  int32_t Find(const char* szSub, bool bIgnoreCase) const;
  // The characters before the first one that is not in the set (bInSet) or
  // that is in it (!bInSet); empty when there is no such one.
  //
  //   TXString("12ab").LeadingSpan(true, "0123456789");   // "12"
  //   TXString("123").LeadingSpan(true, "0123456789");    // "": nothing ends it
  TXString LeadingSpan(bool bInSet, const char* szCharSet) const;
  TXString LeadingSpan(bool bInSet, const unsigned char* psCharSet) const;

  // ---------------------------------------------------------------------
  // Edits built on searching.
  //
  //   TXString s("aXa");
  //   s.Replace("a", "aa", false);           // "aaXaa"
  //   s = " \t ab  ";
  //   s.TrimLeft();                          // "ab  "
  //   s.TrimRight();                         // "ab"
  //   s = "a\rb";
  //   s.CRToCRLF();                          // "a\r\nb"
  //   s.CRLFToLF();                          // "a\nb"
  //   s = "dir";
  //   s.EnsureTrailingBackslash();           // "dir\\"

  // Replaces every occurrence of szOld, left to right, without searching
  // replaced text again. An empty or null szOld replaces nothing; a null
  // szNew deletes. When the result cannot be allocated nothing changes.
  void Replace(const char* szOld, const char* szNew, bool bIgnoreCase);
  void Replace(const char* szOld, char chNew, bool bIgnoreCase);
  // Remove the blanks and tabs at the start or the end; a string of blanks
  // and tabs only becomes empty either way.
  void TrimLeft();
  void TrimRight();
  // Each CR becomes CR LF, unless the text already holds a CR LF.
  void CRToCRLF();
  // Each CR LF becomes LF.
  void CRLFToLF();
  // Appends a backslash unless the text ends in one.
  void EnsureTrailingBackslash();

private:
  struct Conversion;

  // The largest Pascal length.
  static constexpr uint32_t kPascalMax = 255;

  const TDebugObject& DebugBase() const { return *this; }
  bool OwnsBuffer() const;
  // Whether p points into the own buffer (never, without one: its size is 0).
  bool InBuffer(const void* p) const {
    return reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(fData) < fBufferSize;
  }
  uint32_t Capacity() const { return fBufferSize >= 2 ? fBufferSize - 2 : 0; }
  uint32_t TextRoom(const void* p) const;
  uint32_t TextLength(const char* sz) const;
  uint32_t PascalCount(const unsigned char* ps) const;
  bool MoveBuffer(uint32_t newSize);
  bool ReserveMore(size_t extra);
  unsigned char* CommitLength(uint32_t len, uint32_t firstNew, uint32_t newCount);
  unsigned char* CommitWithoutRoom(uint32_t len);
  void CheckNoNul(uint32_t first, uint32_t count) const;
  bool GrowFor(uint32_t len, const char*& src);
  bool AssignText(const char* sz);
  bool AssignBytes(const char* src, uint32_t count, bool mayHoldNul);
  bool AppendBytes(const char* src, uint32_t count, bool mayHoldNul);
  TXString& AppendGuarded(const char* sz);
  TXString& AppendGuarded(char ch);
  void AppendFitting(const char* src, size_t count);
  void InsertBytes(uint32_t pos, const char* src, uint32_t count);
  const char* CharPtr(uint32_t nIndex, bool bAllowNull) const;
  void FormatUnchecked(const char* format, ...);
  int16_t ConvertCharacterSet(const Conversion& conversion);

  uint32_t fBufferSize = 0;
  uint32_t fLength = 0;
  unsigned char* fData;
};

// Appending without a host to ask, of text from outside the buffer, is done
// here, the buffer growing out of line when it must; the rest (the host's
// check, text from the own buffer, a null text, the NUL character) goes the
// guarded way, out of line (docs/decisions.md, Strings: what appending costs).

// Copies count characters and their NUL from src, outside the buffer, into
// room the buffer has.
inline void TXString::AppendFitting(const char* src, size_t count) {
  const uint32_t len = fLength + static_cast<uint32_t>(count);
  unsigned char* const data = fData;
  std::memcpy(data + 1 + fLength, src, count + 1);
  fLength = len;
  data[0] = static_cast<unsigned char>(len < kPascalMax ? len : kPascalMax);
}

inline TXString& TXString::Append(const char* sz) {
  if (gCBP != nullptr || sz == nullptr || InBuffer(sz)) {
    return AppendGuarded(sz);
  }
  const size_t count = std::strlen(sz);
  if (count + 2 > fBufferSize - fLength && !ReserveMore(count)) {
    return *this;
  }
  AppendFitting(sz, count);
  return *this;
}

inline TXString& TXString::Append(char ch) {
  if (gCBP != nullptr || ch == '\0') {
    return AppendGuarded(ch);
  }
  if (3 > fBufferSize - fLength && !ReserveMore(1)) {
    return *this;
  }
  const char text[2] = {ch, '\0'};
  AppendFitting(text, 1);
  return *this;
}

// Concatenation: a new string ("Unnamed") from the left operand with the
// right one appended; an empty one when its buffer is not obtained (never
// one operand alone).
//
//   "ab" + TXString("cd");                   // "abcd"
//   'a' + TXString("b");                     // "ab"
TXString operator+(const TXString& a, const TXString& b);
TXString operator+(const TXString& a, char b);
TXString operator+(const TXString& a, const char* b);
TXString operator+(const TXString& a, const unsigned char* b);
TXString operator+(char a, const TXString& b);
TXString operator+(const char* a, const TXString& b);
TXString operator+(const unsigned char* a, const TXString& b);

// Inequality with a C string ignores case: CompareNoCase (sz) != 0.
//
//   TXString("ABC") != "abc";                // false
bool operator!=(const TXString& s, const char* sz);

// ---------------------------------------------------------------------------
// The kinds of byte in the code page's text (platform/Platform.h): a byte of
// a single-byte character (also a byte the code page calls illegal), and the
// first and second byte of a double-byte character.
inline constexpr int32_t kByteSingle = 0;
inline constexpr int32_t kByteLead = 1;
inline constexpr int32_t kByteTrail = 2;

// The kind of each of the count bytes of text, into types; nothing for a
// null argument or count <= 0. A lead byte followed by a byte that can trail
// makes one double-byte character.
//
//   ClassifyBytes("a\x81\x40b", types, 4);  // Shift-JIS: single, lead, trail, single
void ClassifyBytes(const char* text, int32_t* types, int32_t count);

// The kind of byte p[k], judging p[0] to p[k] in turn from a single-byte
// start.
//
//   ByteTypeAt("\x81\x40", 1);               // Shift-JIS: kByteTrail
int32_t ByteTypeAt(const char* p, int32_t k);
