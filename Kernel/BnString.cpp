// Kernel/BnString.cpp: the free Pascal and C string helpers.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "host/BnGlue.h"
#include "kernel/BnString.X.h"

namespace {

// The size of a Pascal buffer: the length byte and 255 characters.
constexpr uint32_t kPascalSize = 256;
// The largest value a length byte can hold.
constexpr uint32_t kPascalMax = kPascalSize - 1;

// The host's comparison modes.
constexpr int16_t kEqualMode = 2;
constexpr int16_t kCompareMode = 1;
// The same number as kEqualMode, but it goes to Bn_CompareStrings and not to Bn_EqualStrings.
constexpr int16_t kCompareAltMode = 2;

// The owner of the size check: category 21.
TDebugObject SizeOwner() {
  // 0x200000 is 1 << 21, the bit of category 21.
  return TDebugObject("Strings", 0x200000, 0, false);
}

// This only reports. The callers limit their counts themselves, so a larger n cannot make them
// write past 256 bytes.
void CheckPascalSize(uint32_t n) {
  BN_CHECK_TEXT(SizeOwner(), n <= kPascalSize, "n <= 256");
}

const char* Chars(const unsigned char* p) {
  return reinterpret_cast<const char*>(p);
}

// Appends count bytes to the Pascal string dst.
unsigned char* AppendToPascal(unsigned char* dst, const void* src, uint32_t count) {
  // The count must fit in 255 - dst[0], or the length byte would wrap; PascalRoom gives callers
  // that limit. The characters are moved before the length changes, so the old length still marks
  // where they go.
  std::memmove(dst + 1 + dst[0], src, count);
  dst[0] = static_cast<unsigned char>(dst[0] + count);
  return dst;
}

// Whether a Pascal destination of n bytes (at most 256 count) has room after
// its characters, and how much.
bool PascalRoom(const unsigned char* dst, uint32_t n, uint32_t& room) {
  // With n = 10 and 4 characters present, room becomes 10 - 4 - 1 = 5. With n = 5 the string is
  // full and the result is false, which also keeps the unsigned subtraction below from wrapping.
  // On false, room is left unset.
  n = std::min(n, kPascalSize);
  if (n <= uint32_t{dst[0]} + 1) {
    return false;
  }
  room = n - dst[0] - 1;
  return true;
}

int32_t FormatC(char* out, uint32_t n, const char* format, va_list args) BN_PRINTF_FORMAT(3, 0);
int32_t FormatC(char* out, uint32_t n, const char* format, va_list args) {
  // A size of 0 leaves no byte even for the NUL, so nothing is written.
  if (out == nullptr || n == 0) {
    return 0;
  }
  if (format == nullptr) {
    out[0] = '\0';
    return 0;
  }
  // What was kept of the needed characters; -1 after an output error.
  const int needed = std::vsnprintf(out, n, format, args);
  if (needed < 0) {
    out[0] = '\0';
    return -1;
  }
  // Returns what was stored: a text of 10 characters with n = 8 keeps 7 and returns 7.
  return static_cast<int32_t>(std::min<uint32_t>(static_cast<uint32_t>(needed), n - 1));
}

// Formats into a Pascal buffer of 256 bytes: as C first, then in place.
int32_t FormatPascal(unsigned char* out, const char* format, va_list args) BN_PRINTF_FORMAT(2, 0);
int32_t FormatPascal(unsigned char* out, const char* format, va_list args) {
  char* const text = reinterpret_cast<char*>(out);
  // A null out is passed on with size 0, which FormatC answers with 0 and CToPStrInPlace ignores.
  // A failed format leaves a NUL in front, which the conversion turns into length 0.
  const int32_t count = FormatC(text, out != nullptr ? kPascalSize : 0, format, args);
  CToPStrInPlace(text);
  return count;
}

} // namespace

// ---------------------------------------------------------------------------
// Copying and converting

void PStrCopy(const unsigned char* src, unsigned char* dst, uint32_t n) {
  if (n == 0 || dst == nullptr) {
    return;
  }
  if (src == nullptr || src[0] == 0) {
    dst[0] = 0;
    return;
  }
  CheckPascalSize(n);
  // The length byte takes one of the n bytes. As src[0] is at most 255, the count is limited even
  // for an n above 256.
  const uint32_t count = std::min<uint32_t>(src[0], n - 1);
  std::memmove(dst + 1, src + 1, count);
  dst[0] = static_cast<unsigned char>(count);
}

void CToPStr(const char* src, unsigned char* dst, uint32_t n) {
  if (n == 0 || dst == nullptr) {
    return;
  }
  CheckPascalSize(n);
  // Needed beyond the check above, since here the source's length is not bounded by a length byte.
  n = std::min(n, kPascalSize);
  uint32_t count = 0;
  if (src != nullptr) {
    // Measured before anything moves, and the length byte is stored last, so src and dst may be
    // the same buffer.
    count = static_cast<uint32_t>(strnlen(src, n - 1));
    std::memmove(dst + 1, src, count);
    // The NUL is stored only if a byte is left. With n = 4, "ab" fills bytes 1 and 2 and puts the
    // NUL in byte 3, while "abcdef" is cut to 3 characters and gets none.
    if (count < n - 1) {
      dst[1 + count] = 0; // the NUL was copied too
    }
  }
  dst[0] = static_cast<unsigned char>(count);
}

void BufToPStr(const void* src, uint32_t length, unsigned char* dst, uint32_t n) {
  if (dst == nullptr || n == 0) {
    return;
  }
  if (src == nullptr) {
    dst[0] = 0;
    return;
  }
  CheckPascalSize(n);
  // Three limits apply: the room in dst, the bytes offered and what the length byte can hold. NULs
  // in the source are copied like other bytes.
  const uint32_t count = std::min({n - 1, length, kPascalMax});
  std::memmove(dst + 1, src, count);
  dst[0] = static_cast<unsigned char>(count);
}

void PToCStr(const unsigned char* src, char* dst, uint32_t n) {
  if (n == 0 || dst == nullptr) {
    return;
  }
  if (src == nullptr) {
    dst[0] = '\0';
    return;
  }
  CheckPascalSize(n);
  const uint32_t count = std::min<uint32_t>(src[0], n - 1);
  // As strncpy: the characters up to a NUL among them, then NULs; moved
  // first, since dst may be src itself.
  const auto text = static_cast<uint32_t>(strnlen(Chars(src) + 1, count));
  std::memmove(dst, src + 1, text);
  // Clears through the terminator at dst[count]. For the 5 characters "ab", NUL, "cd" and n = 10,
  // two are moved and bytes 2 to 5 are zeroed; the rest of dst stays as it was.
  std::memset(dst + text, 0, count - text + 1);
}

void CStrCopy(const char* src, char* dst, uint32_t n) {
  if (n == 0 || dst == nullptr) {
    return;
  }
  uint32_t count = 0;
  if (src != nullptr) {
    // Reads at most n - 1 bytes of src, so a longer source needs no NUL within reach. A null src
    // gives an empty string.
    count = static_cast<uint32_t>(strnlen(src, n - 1));
    std::memmove(dst, src, count);
  }
  dst[count] = '\0';
}

void BufToCStr(const void* src, uint32_t length, char* dst, uint32_t n) {
  if (dst == nullptr || n == 0) {
    return;
  }
  uint32_t count = 0;
  if (src != nullptr) {
    // Unlike CStrCopy this does not stop at a NUL in the source, so a string read from dst may end
    // sooner than count.
    count = std::min(n - 1, length);
    std::memmove(dst, src, count);
  }
  dst[count] = '\0';
}

// ---------------------------------------------------------------------------
// Appending

unsigned char* PStrCat(unsigned char* dst, const unsigned char* src, uint32_t n) {
  uint32_t room = 0;
  if (dst == nullptr || src == nullptr || !PascalRoom(dst, n, room)) {
    return dst;
  }
  // Appending a string to itself works: the count is fixed before the length byte changes, and the
  // bytes are moved with memmove.
  return AppendToPascal(dst, src + 1, std::min<uint32_t>(src[0], room));
}

unsigned char* PStrCatC(unsigned char* dst, const char* src, uint32_t n) {
  uint32_t room = 0;
  if (dst == nullptr || src == nullptr || !PascalRoom(dst, n, room)) {
    return dst;
  }
  // The search is limited to the room left, so no more of src is read than could be stored.
  return AppendToPascal(dst, src, static_cast<uint32_t>(strnlen(src, room)));
}

unsigned char* PStrCatBuf(unsigned char* dst, const void* src, uint32_t length, uint32_t n) {
  uint32_t room = 0;
  if (dst == nullptr || src == nullptr || !PascalRoom(dst, n, room)) {
    return dst;
  }
  return AppendToPascal(dst, src, std::min(room, length));
}

namespace {

// The C string in dst (n bytes): where it ends, and the bytes left after it.
char* CEnd(char* dst, uint32_t n, uint32_t& left) {
  // If dst has no NUL in its n bytes, left becomes 0 and the copy that follows returns without
  // writing.
  const auto length = static_cast<uint32_t>(strnlen(dst, n));
  left = n - length;
  return dst + length;
}

} // namespace

char* CStrCatP(char* dst, const unsigned char* src, uint32_t n) {
  if (n == 0 || src == nullptr || dst == nullptr) {
    return dst;
  }
  uint32_t left = 0;
  char* const end = CEnd(dst, n, left);
  PToCStr(src, end, left);
  // Returns the place where the appended characters begin, whereas CStrCatC and CStrCatBuf return
  // dst.
  return end;
}

char* CStrCatC(char* dst, const char* src, uint32_t n) {
  if (n == 0 || src == nullptr || dst == nullptr) {
    return dst;
  }
  uint32_t left = 0;
  char* const end = CEnd(dst, n, left);
  CStrCopy(src, end, left);
  return dst;
}

char* CStrCatBuf(char* dst, const void* src, uint32_t length, uint32_t n) {
  if (n == 0 || src == nullptr || dst == nullptr) {
    return dst;
  }
  uint32_t left = 0;
  char* const end = CEnd(dst, n, left);
  BufToCStr(src, length, end, left);
  return dst;
}

// ---------------------------------------------------------------------------
// Equality

bool PStrEqual(const unsigned char* a, const unsigned char* b) {
  if (a != nullptr && b != nullptr && a[0] == b[0]) {
    // The extra byte is the length byte, already known to match.
    return std::memcmp(a, b, a[0] + 1) == 0;
  }
  // Reached for a null pointer or unequal lengths; the strings are then equal only if PStrIsEmpty
  // holds for both.
  return PStrIsEmpty(a) && PStrIsEmpty(b);
}

bool PStrEqualC(const unsigned char* p, const char* c) {
  // For a p of length 3, "abcd" measures 4 and "ab" measures 2, so both fail before any characters
  // are compared.
  if (p != nullptr && c != nullptr) {
    // c must have its NUL exactly after p's length, and no earlier.
    return strnlen(c, p[0] + 1) == p[0] && std::memcmp(p + 1, c, p[0]) == 0;
  }
  return PStrIsEmpty(p) && CStrIsEmpty(c);
}

bool CStrEqual(const char* a, const char* b) {
  if (a != nullptr && b != nullptr) {
    return std::strcmp(a, b) == 0;
  }
  return CStrIsEmpty(a) && CStrIsEmpty(b);
}

// ---------------------------------------------------------------------------
// Host comparisons

bool HostStringsEqual(const unsigned char* a, const unsigned char* b) {
  // The temporaries last until the whole return expression is evaluated, so their text is valid
  // during the host call. The overload for C strings does the work.
  return HostStringsEqual(TempCString(a), TempCString(b));
}

bool HostStringsEqual(const unsigned char* a, const char* b) {
  return HostStringsEqual(TempCString(a), b);
}

bool HostStringsEqual(const char* a, const char* b) {
  return Bn_EqualStrings(gCBP, a, b, kEqualMode) != 0;
}

int16_t HostCompareStrings(const unsigned char* a, const unsigned char* b) {
  return HostCompareStrings(TempCString(a), TempCString(b));
}

int16_t HostCompareStrings(const unsigned char* a, const char* b) {
  return HostCompareStrings(TempCString(a), b);
}

int16_t HostCompareStrings(const char* a, const char* b) {
  return Bn_CompareStrings(gCBP, a, b, kCompareMode);
}

int16_t HostCompareStringsAlt(const unsigned char* a, const unsigned char* b) {
  return HostCompareStringsAlt(TempCString(a), TempCString(b));
}

int16_t HostCompareStringsAlt(const unsigned char* a, const char* b) {
  return HostCompareStringsAlt(TempCString(a), b);
}

int16_t HostCompareStringsAlt(const char* a, const char* b) {
  return Bn_CompareStrings(gCBP, a, b, kCompareAltMode);
}

// ---------------------------------------------------------------------------
// Editing

void PStrInsert(const unsigned char* src, unsigned char* dst, uint8_t pos) {
  if (src == nullptr || dst == nullptr || pos < 1 || pos > kPascalMax) {
    return;
  }
  // A copy first, since src may be dst itself.
  unsigned char text[kPascalSize];
  std::memcpy(text, src, src[0] + 1);
  const uint32_t length = dst[0];
  // Positions count from 1, and one past the end appends.
  const uint32_t at = std::min<uint32_t>(pos, length + 1);
  // When the result would pass 255 characters, the inserted text is cut and the characters already
  // in dst are all kept. No size is passed, so dst must have room for the result.
  const uint32_t count = std::min<uint32_t>(text[0], kPascalMax - length);
  // The tail moves first to open the gap. Inserting "XY" at 3 in "abcd" moves "cd" from 3 to 5 and
  // gives "abXYcd", length 6.
  std::memmove(dst + at + count, dst + at, length + 1 - at);
  std::memcpy(dst + at, text + 1, count);
  dst[0] = static_cast<unsigned char>(length + count);
}

void PStrDelete(unsigned char* p, uint8_t pos, uint8_t count) {
  if (p == nullptr || pos < 1 || count < 1 || pos > p[0]) {
    return;
  }
  // pos and count are at most 255 each: no byte arithmetic here.
  const uint32_t length = p[0];
  // Cuts no further than the end of the string. From "abcdef", position 3 and count 2 move "ef"
  // down and leave "abef"; position 5 and count 200 cut only 2.
  const uint32_t cut = std::min<uint32_t>(count, length - pos + 1);
  std::memmove(p + pos, p + pos + cut, length - (pos + cut - 1));
  p[0] = static_cast<unsigned char>(length - cut);
}

void CStrDelete(char* s, uint32_t pos, uint32_t count) {
  if (s == nullptr) {
    return;
  }
  const size_t length = std::strlen(s);
  // Positions count from 0 here, unlike in PStrDelete. Returning early also keeps length - pos
  // from wrapping below.
  if (pos > length) {
    return;
  }
  const size_t cut = std::min<size_t>(count, length - pos);
  if (cut >= 1) {
    // The extra byte is the NUL, which moves down with the tail.
    std::memmove(s + pos, s + pos + cut, length - pos - cut + 1);
  }
}

// ---------------------------------------------------------------------------
// Formatting

int32_t CStrPrintf(char* out, uint32_t n, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int32_t count = FormatC(out, n, format, args);
  va_end(args);
  return count;
}

int32_t PStrPrintf(unsigned char* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int32_t count = FormatPascal(out, format, args);
  va_end(args);
  return count;
}

int32_t CStrPrintfP(char* out, uint32_t n, const unsigned char* format, ...) {
  // A named object, because the converted format must stay valid until FormatC is done. va_start
  // still names format, the last declared parameter.
  const TempCString text(format);
  va_list args;
  va_start(args, format);
  const int32_t count = FormatC(out, n, text, args);
  va_end(args);
  return count;
}

int32_t PStrPrintfP(unsigned char* out, const unsigned char* format, ...) {
  const TempCString text(format);
  va_list args;
  va_start(args, format);
  const int32_t count = FormatPascal(out, text, args);
  va_end(args);
  return count;
}

void CToPStrInPlace(char* buffer) {
  if (buffer == nullptr) {
    return;
  }
  // Capped at 255 to fit the length byte; anything longer is cut. The result takes no more space
  // than the C string with its NUL: "abc" becomes 3, 'a', 'b', 'c'.
  const auto length = static_cast<uint32_t>(strnlen(buffer, kPascalMax));
  // The characters must move up before the length is stored, since it overwrites the first of
  // them.
  std::memmove(buffer + 1, buffer, length);
  buffer[0] = static_cast<char>(length);
}
