// Kernel/String.X.cpp: TXString, its buffer, editing, formatting, the
// character-set conversion through the host, comparison and searching.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "host/BnGlue.h"
#include "host/BnKludgeRecords.h"
#include "kernel/KrMemory.h"
#include "kernel/TXString.h"
#include "platform/Platform.h"

namespace {

// The most characters a buffer can hold: its size, with the length byte and
// the NUL, rounded up to 16, must fit in 32 bits.
constexpr uint32_t kMaxLength = (UINT32_MAX & ~(kTXStringBlockSize - 1)) - 2;

// A buffer size raised to the next multiple of 16.
constexpr uint32_t RoundedToBlock(uint32_t size) {
  return (size + kTXStringBlockSize - 1) & ~(kTXStringBlockSize - 1);
}

// The decimal text of n, with room for any value of its type and the NUL:
// 12 bytes for 32 bits.
template <std::integral Number> struct DecimalText {
  explicit DecimalText(Number n) { std::to_chars(text, text + sizeof text - 1, n); }
  char text[std::numeric_limits<Number>::digits10 + 3] = {};
};

// The characters a conversion hands the host in one call.
constexpr uint32_t kConversionChunk = 32;

// The view of a string without a buffer of its own: length 0, empty. Never
// written.
unsigned char gNoBuffer[2] = {0, 0};

// Handed out for a character index out of range.
char gScratchByte = '\0';

// The owner of the buffer's own checks: category 7.
TDebugObject BufferOwner() {
  return TDebugObject("TXString", 0x80, 0, false);
}

// The owners of the conversion's checks: the block (category 5), the host
// calls (category 21) and the overwrite stop (category 6).
TDebugObject ConversionOwner() {
  return TDebugObject("CharSet", 0x20, 0, true);
}
TDebugObject HostCallOwner() {
  return TDebugObject("Strings", 0x200000, 0, false);
}
TDebugObject OverwriteOwner() {
  return TDebugObject("CharSetBuffer", 0x40, 0, false);
}

// A guard-mode argument check: the host judges the text while there is one
// (the request is made only then); the text is used when it is not null.
bool GuardedText(const TDebugObject& owner, int32_t line, const char* name, const char* sz) {
  return gCBP == nullptr ? sz != nullptr
                         : CheckCString(false, owner, __FILE__, line, name, sz, 0, 0) != 0;
}
bool GuardedText(const TDebugObject& owner, int32_t line, const char* name,
                 const unsigned char* ps) {
  return gCBP == nullptr ? ps != nullptr
                         : CheckPString(false, owner, __FILE__, line, name, ps, 0, 0) != 0;
}

// A report-mode argument check's verdict: a problem breaks when allowed.
void BreakOnVerdict(int32_t verdict) {
  if (verdict != 0) {
    BreakIfAllowed();
  }
}

char* AsChars(unsigned char* bytes) {
  return reinterpret_cast<char*>(bytes);
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

TXString::TXString() : fData(gNoBuffer) {
  InitBuffer(kTXStringDefaultCapacity);
}

// A copy's base is "Unnamed", not other's.
TXString::TXString(const TXString& other) : TXString(TDebugObject(), other) {}

TXString::TXString(const TDebugObject& dbg, uint32_t capacity) : fData(gNoBuffer) {
  InitBuffer(capacity);
  SetDebugObject(dbg);
}

TXString::TXString(const TDebugObject& dbg, const char* sz) : fData(gNoBuffer) {
  InitBuffer(sz != nullptr ? TextLength(sz) : 0);
  SetDebugObject(dbg);
  Assign(sz);
}

TXString::TXString(const TDebugObject& dbg, const unsigned char* ps) : fData(gNoBuffer) {
  InitBuffer(ps != nullptr ? ps[0] : 0);
  SetDebugObject(dbg);
  Assign(ps);
}

TXString::TXString(const TDebugObject& dbg, const TXString& other) : fData(gNoBuffer) {
  InitBuffer(other.fLength);
  SetDebugObject(dbg);
  Assign(other);
}

TXString::TXString(char ch, uint32_t count) : fData(gNoBuffer) {
  InitBuffer(count);
  if (ReserveBuffer(count)) {
    std::memset(fData + 1, ch, count);
    CommitLength(count, 0, count);
  }
}

TXString::TXString(const char* sz) : fData(gNoBuffer) {
  InitBuffer(sz != nullptr ? TextLength(sz) : 0);
  Assign(sz);
}

TXString::TXString(const unsigned char* ps) : fData(gNoBuffer) {
  InitBuffer(ps != nullptr ? ps[0] : 0);
  Assign(ps);
}

TXString::~TXString() {
  if (OwnsBuffer()) {
    KrFree(fData);
  }
  fData = nullptr;
  fBufferSize = 0;
  fLength = 0;
}

void TXString::SetDebugObject(const TDebugObject& dbg) {
  static_cast<TDebugObject&>(*this) = dbg;
}

// ---------------------------------------------------------------------------
// Storage

inline bool TXString::OwnsBuffer() const {
  return fData != gNoBuffer;
}

// The bytes from p up to the NUL that ends the text, for text taken from the
// own buffer: such text never reaches past the string's own.
uint32_t TXString::TextRoom(const void* p) const {
  const auto* byte = static_cast<const unsigned char*>(p);
  const unsigned char* const nul = fData + 1 + fLength;
  return byte < nul ? static_cast<uint32_t>(nul - byte) : 0;
}

// The length of a C string.
inline uint32_t TXString::TextLength(const char* sz) const {
  if (InBuffer(sz)) {
    return static_cast<uint32_t>(strnlen(sz, TextRoom(sz)));
  }
  // Longer than any buffer: as long as the reservation that must then fail.
  return static_cast<uint32_t>(std::min<size_t>(std::strlen(sz), size_t{kMaxLength} + 1));
}

// The count of a Pascal string's characters.
uint32_t TXString::PascalCount(const unsigned char* ps) const {
  return InBuffer(ps) ? std::min<uint32_t>(ps[0], TextRoom(ps + 1)) : ps[0];
}

void TXString::InitBuffer(uint32_t capacity) {
  if (OwnsBuffer()) {
    KrFree(fData);
  }
  fBufferSize = 0;
  fLength = 0;
  fData = gNoBuffer;
  if (ReserveBuffer(capacity)) {
    fData[1] = 0;
    fData[0] = 0;
  }
  static_cast<TDebugObject&>(*this) = TDebugObject();
}

// Makes the buffer newSize bytes, which hold the text (its block may move);
// false when no block is obtained. A buffer grows into its block's room
// without asking the heap. Inline, for the reservations that grow.
inline bool TXString::MoveBuffer(uint32_t newSize) {
  unsigned char* block = nullptr;
  if (!OwnsBuffer()) {
    block = static_cast<unsigned char*>(KrAllocate(newSize));
    if (block != nullptr) {
      std::memcpy(block, gNoBuffer, sizeof gNoBuffer);
    }
  } else if (newSize > fBufferSize && newSize <= KrRoom(fBufferSize)) {
    block = fData;
  } else {
    block = static_cast<unsigned char*>(KrReallocate(fData, newSize));
  }
  if (block == nullptr) {
    return false;
  }
  fData = block;
  fBufferSize = newSize;
  return true;
}

// ReallocBuffer of the needed size rounded up to 16, without its first
// steps: that size is at least 2, holds the text, and is larger than the
// buffer.
bool TXString::ReserveBuffer(uint32_t nChars) {
  if (nChars > kMaxLength) {
    return false;
  }
  const uint32_t needed = nChars + 2;
  return needed <= fBufferSize || MoveBuffer(RoundedToBlock(needed));
}

bool TXString::ReserveMore(size_t extra) {
  return extra <= kMaxLength - fLength && ReserveBuffer(fLength + static_cast<uint32_t>(extra));
}

bool TXString::ReallocBuffer(uint32_t newSize) {
  if (newSize < 2) { // the owner and the report only when there is one to make
    BN_STOP_IF(true, BufferOwner(),
               "TXString buffer must be large enough to hold Pascal length byte and C terminator "
               "(newSize = %lu)",
               static_cast<unsigned long>(newSize));
  }
  newSize = std::max(newSize, fLength + 2);
  return newSize == fBufferSize || MoveBuffer(newSize);
}

void TXString::ShrinkBuffer() {
  BN_VERIFY_TEXT(BufferOwner(), ReallocBuffer(fLength + 2), "ReallocBuffer(fLength + 2)");
}

// Sets the length to len and checks the newCount characters from firstNew,
// the ones the caller wrote, for a NUL. Inline, for the appends; what is
// rare is out of line.
inline unsigned char* TXString::CommitLength(uint32_t len, uint32_t firstNew, uint32_t newCount) {
  if (len > Capacity() || !OwnsBuffer()) [[unlikely]] {
    return CommitWithoutRoom(len);
  }
  fLength = len;
  fData[len + 1] = 0;
  if (newCount != 0) {
    CheckNoNul(firstNew, newCount);
  }
  fData[0] = static_cast<unsigned char>(std::min(len, kPascalMax));
  return fData;
}

// CommitLength of a length the buffer cannot hold, or without a buffer.
unsigned char* TXString::CommitWithoutRoom(uint32_t len) {
  if (!BN_VERIFY(BufferOwner(), len <= Capacity())) {
    return OwnsBuffer() ? fData : nullptr;
  }
  fLength = len; // 0: the shared empty view already reads as length 0
  return nullptr;
}

void TXString::CheckNoNul(uint32_t first, uint32_t count) const {
  BN_CHECK_TEXT(BufferOwner(), std::memchr(fData + 1 + first, 0, count) == nullptr,
                "len == (size_t)lstrlen(&fData[1])");
}

unsigned char* TXString::SetLength(uint32_t len) {
  return CommitLength(len, 0, len);
}

unsigned char* TXString::SyncLength() {
  return SetLength(static_cast<uint32_t>(strnlen(GetCString(), Capacity())));
}

void TXString::Clear(bool bKeepBuffer) {
  SetLength(0);
  if (!bKeepBuffer) {
    ShrinkBuffer();
  }
}

bool TXString::Resize(uint32_t len) {
  if (len == 0) {
    Clear(false);
    return true;
  }
  if (len < fLength) {
    SetLength(len);
    return true;
  }
  return ReserveBuffer(len);
}

bool TXString::Resize(uint32_t len, char chFill) {
  const uint32_t oldLength = fLength;
  if (!Resize(len)) {
    return false;
  }
  if (len > oldLength) {
    std::memset(fData + 1 + oldLength, chFill, len - oldLength);
    CommitLength(len, oldLength, len - oldLength);
  } else {
    SetLength(len);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Access

const unsigned char* TXString::GetPascalString() const {
  BN_STOP_IF(fLength > kPascalMax, DebugBase(),
             "You are trying to convert to a Pascal string > 255 characters (%d to be exact).",
             static_cast<int>(fLength));
  return fData;
}

unsigned char* TXString::GetPascalBuffer(uint32_t len) {
  if (!Resize(len) || !OwnsBuffer()) {
    return nullptr;
  }
  BN_STOP_IF(fLength > kPascalMax, DebugBase(),
             "You are trying to convert to a Pascal string > 255 characters (%d to be exact).",
             static_cast<int>(fLength));
  return fData;
}

const char* TXString::CharPtr(uint32_t nIndex, bool bAllowNull) const {
  if (BN_VERIFY_TEXT(DebugBase(), bAllowNull ? nIndex <= fLength : nIndex < fLength,
                     "(bAllowNull ? nIndex <= fLength : nIndex < fLength)") &&
      OwnsBuffer()) {
    return GetCString() + nIndex;
  }
  gScratchByte = '\0';
  return &gScratchByte;
}

char* TXString::GetCharPtr(uint32_t nIndex, bool bAllowNull) {
  return const_cast<char*>(CharPtr(nIndex, bAllowNull));
}

char TXString::GetAt(uint32_t nIndex) const {
  return *CharPtr(nIndex, true);
}

void TXString::SetAt(uint32_t nIndex, char ch) {
  if (nIndex < fLength) {
    *GetCharPtr(nIndex, false) = ch;
  } else if (nIndex == fLength) {
    Append(ch);
  } else {
    BN_STOP(DebugBase(), "TXString: Trying to set character beyond end of string.");
  }
}

void TXString::CopyToC(char* sz) const {
  if (CheckPointer(DebugBase(), __FILE__, __LINE__, "sz", sz, static_cast<int32_t>(fLength + 1))) {
    std::memcpy(sz, GetCString(), fLength + 1);
  }
}

void TXString::CopyToPascal(unsigned char* ps) const {
  if (CheckPointer(DebugBase(), __FILE__, __LINE__, "ps", ps, fData[0] + 1)) {
    std::memcpy(ps, fData, std::min(fLength, kPascalMax) + 1);
  }
}

int32_t TXString::ToLong() const {
  const long long value = std::strtoll(GetCString(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

double TXString::ToDouble() const {
  return std::atof(GetCString());
}

// ---------------------------------------------------------------------------
// Assignment and appending

// Replaces the text by count bytes at src (in the own buffer or not).
bool TXString::AssignBytes(const char* src, uint32_t count, bool mayHoldNul) {
  if (InBuffer(src)) {
    std::memmove(fData + 1, src, count);
  } else {
    if (!ReserveBuffer(count)) {
      return false;
    }
    std::memcpy(fData + 1, src, count);
  }
  CommitLength(count, 0, mayHoldNul ? count : 0);
  return true;
}

// Appends count bytes at src. The buffer is looked at only when it must grow.
inline bool TXString::AppendBytes(const char* src, uint32_t count, bool mayHoldNul) {
  if (count > kMaxLength - fLength) {
    return false;
  }
  const uint32_t len = fLength + count;
  if (len + 2 > fBufferSize && !GrowFor(len, src)) {
    return false;
  }
  std::memmove(fData + 1 + fLength, src, count);
  CommitLength(len, fLength, mayHoldNul ? count : 0);
  return true;
}

// Reserves room for len characters; text at src from the own buffer is found
// again after the buffer moves.
bool TXString::GrowFor(uint32_t len, const char*& src) {
  const bool own = InBuffer(src);
  const auto offset = own ? reinterpret_cast<const unsigned char*>(src) - fData : 0;
  if (!ReserveBuffer(len)) {
    return false;
  }
  if (own) {
    src = AsChars(fData) + offset;
  }
  return true;
}

bool TXString::AssignText(const char* sz) {
  if (CheckCString(false, DebugBase(), __FILE__, __LINE__, "sz", sz, 0, 0) == 0) {
    Clear(true);
    return true;
  }
  return AssignBytes(sz, TextLength(sz), false);
}

TXString& TXString::Assign(const char* sz) {
  AssignText(sz);
  return *this;
}

TXString& TXString::Assign(const unsigned char* ps) {
  if (CheckPString(false, DebugBase(), __FILE__, __LINE__, "ps", ps, 0, 0) == 0) {
    Clear(true);
    return *this;
  }
  AssignBytes(reinterpret_cast<const char*>(ps + 1), PascalCount(ps), true);
  return *this;
}

TXString& TXString::Assign(const TXString& other) {
  return Assign(other.GetCString());
}

TXString& TXString::Assign(int32_t n) {
  return Assign(DecimalText(n).text);
}

TXString& TXString::Assign(long n) {
  return Assign(DecimalText(n).text);
}

namespace {

// The check of Append's C-string argument, one line for every form that
// appends through it.
bool GuardedAppendText(const TDebugObject& owner, const char* sz) {
  return GuardedText(owner, __LINE__, "sz", sz);
}

} // namespace

TXString& TXString::AppendGuarded(const char* sz) {
  if (GuardedAppendText(DebugBase(), sz)) {
    AppendBytes(sz, TextLength(sz), false);
  }
  return *this;
}

TXString& TXString::Append(const unsigned char* ps) {
  if (GuardedText(DebugBase(), __LINE__, "ps", ps)) {
    AppendBytes(reinterpret_cast<const char*>(ps + 1), PascalCount(ps), true);
  }
  return *this;
}

TXString& TXString::AppendGuarded(char ch) {
  const char text[2] = {ch, '\0'};
  if (GuardedAppendText(DebugBase(), text)) {
    AppendBytes(text, ch != '\0' ? 1 : 0, false);
  }
  return *this;
}

TXString& TXString::Append(int32_t n) {
  return Append(DecimalText(n).text);
}

TXString& TXString::Append(long n) {
  return Append(DecimalText(n).text);
}

TXString& TXString::Append(const TXString& other) {
  return Append(other.GetCString());
}

namespace {

// The characters each kind of operand adds to a sum.
uint32_t OperandLength(const TXString& s) {
  return static_cast<uint32_t>(std::strlen(s.GetCString()));
}
uint32_t OperandLength(char ch) {
  return ch != '\0' ? 1 : 0;
}
uint32_t OperandLength(const char* sz) {
  return sz != nullptr ? static_cast<uint32_t>(std::strlen(sz)) : 0;
}
uint32_t OperandLength(const unsigned char* ps) {
  return ps != nullptr ? ps[0] : 0;
}

// first (a string made from the left operand a) with b appended: the whole
// sum, or an empty string when its buffer is not obtained, never one operand
// alone.
template <class A, class B> TXString Sum(TXString first, const A& a, const B& b) {
  const uint64_t length = uint64_t{first.GetLength()} + OperandLength(b);
  if (first.GetLength() < OperandLength(a) || length > UINT32_MAX ||
      !first.ReserveBuffer(static_cast<uint32_t>(length))) {
    first.Clear(false);
    return first;
  }
  first.Append(b);
  return first;
}

} // namespace

TXString operator+(const TXString& a, const TXString& b) {
  return Sum(TXString(a), a, b);
}

TXString operator+(const TXString& a, char b) {
  return Sum(TXString(a), a, b);
}

TXString operator+(const TXString& a, const char* b) {
  return Sum(TXString(a), a, b);
}

TXString operator+(const TXString& a, const unsigned char* b) {
  return Sum(TXString(a), a, b);
}

TXString operator+(char a, const TXString& b) {
  return Sum(TXString(a, 1), a, b);
}

TXString operator+(const char* a, const TXString& b) {
  return Sum(TXString(a), a, b);
}

TXString operator+(const unsigned char* a, const TXString& b) {
  return Sum(TXString(a), a, b);
}

// ---------------------------------------------------------------------------
// Substrings and editing

TXString TXString::Mid(uint32_t nFirst, uint32_t nCount) const {
  TXString result(DebugBase(), kTXStringDefaultCapacity);
  if (!BN_VERIFY(DebugBase(), nFirst < fLength)) {
    return TXString(result);
  }
  if (!BN_VERIFY_TEXT(DebugBase(), nCount <= fLength - nFirst, "nFirst + nCount <= fLength")) {
    nCount = fLength - nFirst;
  }
  // The C string of nCount characters from nFirst, ended by a NUL among them.
  const char* first = GetCString() + nFirst;
  if (CheckCString(false, result, __FILE__, __LINE__, "sz", first, 0, 0) != 0) {
    result.AssignBytes(first, static_cast<uint32_t>(strnlen(first, nCount)), false);
  }
  return TXString(result);
}

TXString TXString::Mid(uint32_t nFirst) const {
  return Mid(nFirst, fLength - nFirst);
}

TXString TXString::Left(uint32_t nCount) const {
  return Mid(0, nCount);
}

TXString TXString::Right(uint32_t nCount) const {
  return Mid(fLength - nCount, nCount);
}

void TXString::Delete(uint32_t pos, uint32_t count) {
  if (!BN_VERIFY(DebugBase(), pos < fLength)) {
    return;
  }
  count = std::min(count, fLength - pos);
  // The characters after the run, and the NUL, move down to pos.
  std::memmove(fData + 1 + pos, fData + 1 + pos + count, fLength - pos - count + 1);
  SetLength(fLength - count);
}

// Inserts count bytes at src before pos. Text from the own buffer is found
// again after the buffer moves and the tail moves up.
void TXString::InsertBytes(uint32_t pos, const char* src, uint32_t count) {
  if (!BN_VERIFY(DebugBase(), pos <= fLength)) {
    pos = fLength;
  }
  const bool own = InBuffer(src);
  const auto offset =
      own ? static_cast<uint32_t>(reinterpret_cast<const unsigned char*>(src) - fData) : 0;
  if (count == 0 || !ReserveMore(count)) {
    return;
  }
  const uint32_t at = 1 + pos; // the byte the inserted text starts at
  std::memmove(fData + at + count, fData + at, fLength - pos + 1);
  if (own) {
    // The part of the source before the insertion point stayed; the rest
    // moved up with the tail.
    const uint32_t before = offset < at ? std::min(count, at - offset) : 0;
    std::memmove(fData + at, fData + offset, before);
    std::memmove(fData + at + before, fData + offset + before + count, count - before);
  } else {
    std::memcpy(fData + at, src, count);
  }
  CommitLength(fLength + count, pos, 0);
}

void TXString::Insert(uint32_t pos, const char* sz) {
  BreakOnVerdict(CheckCString(true, DebugBase(), __FILE__, __LINE__, "sz", sz, 1, 0));
  if (sz != nullptr) {
    InsertBytes(pos, sz, TextLength(sz));
  }
}

void TXString::Insert(uint32_t pos, const unsigned char* ps) {
  BreakOnVerdict(CheckPString(true, DebugBase(), __FILE__, __LINE__, "ps", ps, 1, 0));
  if (ps == nullptr) {
    return;
  }
  char text[kPascalMax + 1];
  const uint32_t count = PascalCount(ps);
  std::memcpy(text, ps + 1, count);
  text[count] = '\0';
  Insert(pos, text);
}

void TXString::Insert(uint32_t pos, char ch, uint32_t cnt) {
  if (!BN_VERIFY(DebugBase(), cnt > 0)) {
    return;
  }
  if (!BN_VERIFY(DebugBase(), pos <= fLength)) {
    pos = fLength;
  }
  if (!ReserveMore(cnt)) {
    return;
  }
  std::memmove(fData + 1 + pos + cnt, fData + 1 + pos, fLength - pos + 1);
  std::memset(fData + 1 + pos, ch, cnt);
  CommitLength(fLength + cnt, pos, cnt);
}

void TXString::MakeUpper() {
  for (uint32_t i = 1; i <= fLength; ++i) {
    fData[i] = static_cast<unsigned char>(std::toupper(fData[i]));
  }
}

void TXString::MakeLower() {
  for (uint32_t i = 1; i <= fLength; ++i) {
    fData[i] = static_cast<unsigned char>(std::tolower(fData[i]));
  }
}

void TXString::MakeReverse() {
  if (fLength > 1) {
    std::reverse(fData + 1, fData + 1 + fLength);
  }
}

// ---------------------------------------------------------------------------
// Formatting

void TXString::FormatV(const char* format, va_list args) {
  // Formatted apart from the buffer, so that the format and the arguments
  // may come from it, and cut to the limit.
  char text[kTXStringFormatLimit];
  int n = 0;
  if (format != nullptr) {
    n = std::vsnprintf(text, sizeof text, format, args);
  }
  n = std::max(n, 0);
  BN_STOP_IF(n >= static_cast<int>(kTXStringFormatLimit), BufferOwner(),
             "TXString::Format() - exceeded maximum buffer length of %d by %d bytes.",
             static_cast<int>(kTXStringFormatLimit),
             n - static_cast<int>(kTXStringFormatLimit - 1));
  const uint32_t len = std::min(static_cast<uint32_t>(n), kTXStringFormatLimit - 1);
  if (!ReserveBuffer(len)) {
    return;
  }
  std::memcpy(fData + 1, text, len);
  CommitLength(len, 0, len);
  ShrinkBuffer();
}

void TXString::Format(const char* szFormat, ...) {
  BreakOnVerdict(CheckCString(true, DebugBase(), __FILE__, __LINE__, "szFormat", szFormat, 1, 0));
  va_list args;
  va_start(args, szFormat);
  FormatV(szFormat, args);
  va_end(args);
}

void TXString::Format(const unsigned char* psFormat, ...) {
  BreakOnVerdict(CheckPString(true, DebugBase(), __FILE__, __LINE__, "psFormat", psFormat, 1, 0));
  // The format as a C string, ended by a NUL among its characters.
  char format[kPascalMax + 1] = {};
  if (psFormat != nullptr) {
    const uint32_t count = PascalCount(psFormat);
    std::memcpy(format, psFormat + 1, count);
  }
  va_list args;
  va_start(args, psFormat);
  FormatV(format, args);
  va_end(args);
}

void TXString::FormatUnchecked(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

// ---------------------------------------------------------------------------
// Character-set conversion

// What differs between the two directions.
struct TXString::Conversion {
  int32_t kind;          // the record's kind: 0 ANSI to Mac, 1 Mac to ANSI
  uint32_t bytesPerChar; // the block's size per character
  const char* distinct;  // the check that the block is not the string's own
  const char* overwrite; // the stop when the host reports more than the block
};

namespace {

constexpr int32_t kAnsiToMacKind = 0;
constexpr int32_t kMacToAnsiKind = 1;

// One call of the host for count bytes at source, written at destination.
bool ConvertChunk(int32_t kind, const unsigned char* source, unsigned char* destination,
                  uint32_t count, int16_t* copySize) {
  CharConvRecord data{};
  data.kind = kind;
  if (kind == kAnsiToMacKind) {
    data.ansiToMacSource = source;
    data.ansiToMacDestination = destination;
  } else {
    data.macToAnsiSource = source;
    data.macToAnsiDestination = destination;
  }
  data.sourceCount = static_cast<int16_t>(count);
  return BN_VERIFY_TEXT(HostCallOwner(),
                        Bn_Kludge(gCBP, kKludgeAlturaBufFunctionAccess, &data, copySize) != 0,
                        "Bn_Kludge(gCBP, kKludgeAlturaBufFunctionAccess, &data, &copySize)");
}

} // namespace

int16_t TXString::ConvertCharacterSet(const Conversion& conversion) {
  if (fLength == 0) {
    return 0;
  }
  const unsigned char* const src = fData + 1;
  const uint32_t nChars = fLength;
  const uint64_t dstSize = uint64_t{nChars} * conversion.bytesPerChar;
  if (dstSize > INT32_MAX) {
    return 0; // no such block
  }
  // One byte more than the host may fill, so that the text always ends.
  const auto blockSize = static_cast<size_t>(dstSize) + 1;
  auto* const block = static_cast<unsigned char*>(KrAllocate(blockSize));
  if (block == nullptr) {
    return 0;
  }
  BN_CHECK_TEXT(ConversionOwner(), src != block, conversion.distinct);
  std::memset(block, 0, blockSize);

  // The host's sizes move the destination on, never past the block; the
  // total is what the host reported.
  unsigned char* const end = block + blockSize - 1;
  unsigned char* out = block;
  int64_t total = 0;
  if (BN_VERIFY_TEXT(ConversionOwner(), int64_t{nChars} <= static_cast<int64_t>(dstSize),
                     "nChars <= dst_size")) {
    int16_t copySize = 0;
    uint32_t offset = 0;
    while (nChars - offset > kConversionChunk && out < end) {
      ConvertChunk(conversion.kind, src + offset, out, kConversionChunk, &copySize);
      offset += kConversionChunk;
      const int64_t reported = std::max<int64_t>(copySize, 0);
      total += reported;
      out += std::min<int64_t>(reported, end - out);
    }
    if (out < end) {
      ConvertChunk(conversion.kind, src + offset, out, nChars - offset, &copySize);
      total += std::max<int64_t>(copySize, 0);
    }
  }
  BN_STOP_IF(total > static_cast<int64_t>(dstSize), OverwriteOwner(), conversion.overwrite,
             static_cast<long>(std::min<int64_t>(total - static_cast<int64_t>(dstSize), LONG_MAX)));
  *end = 0;

  const bool assigned = AssignText(AsChars(block));
  KrFree(block);
  if (!assigned) {
    return 0;
  }
  return static_cast<int16_t>(std::min<int64_t>(total, INT16_MAX));
}

int16_t TXString::AnsiToMac() {
  static constexpr Conversion kAnsiToMac{kAnsiToMacKind, 3, "src != (unsigned char*)dst",
                                         "TXString::AnsiToMac overwrote buffer by %ld bytes!"};
  return ConvertCharacterSet(kAnsiToMac);
}

int16_t TXString::MacToAnsi() {
  static constexpr Conversion kMacToAnsi{kMacToAnsiKind, 4, "(char*)src != dst",
                                         "QvMacToANSIString overwrote buffer by %ld bytes!"};
  return ConvertCharacterSet(kMacToAnsi);
}

// ---------------------------------------------------------------------------
// Comparison

namespace {

// The order of the first n bytes of a and b (ending at a NUL), each byte
// through tolower as an unsigned value: the C library's strnicmp.
int32_t CompareFolded(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb || ca == 0) {
      return ca - cb;
    }
  }
  return 0;
}

const char* OrEmpty(const char* sz) {
  return sz != nullptr ? sz : "";
}

// A Pascal string's character count; 0 for null.
uint32_t PascalLength(const unsigned char* ps) {
  return ps != nullptr ? ps[0] : 0;
}

const char* PascalChars(const unsigned char* ps) {
  return ps != nullptr ? reinterpret_cast<const char*>(ps + 1) : "";
}

// The order against a Pascal string of count characters: a text that matches
// them but is of another length is greater.
int32_t AgainstPascal(int32_t order, uint32_t count, uint32_t length) {
  return order == 0 && count != length ? 1 : order;
}

} // namespace

int32_t TXString::Compare(const char* sz) const {
  BreakOnVerdict(CheckCString(true, DebugBase(), __FILE__, __LINE__, "sz", sz, 1, 0));
  return std::strcmp(GetCString(), OrEmpty(sz));
}

int32_t TXString::Compare(const unsigned char* ps) const {
  BreakOnVerdict(CheckPString(true, DebugBase(), __FILE__, __LINE__, "ps", ps, 1, 0));
  const uint32_t count = PascalLength(ps);
  return AgainstPascal(std::strncmp(GetCString(), PascalChars(ps), count), count, fLength);
}

int32_t TXString::CompareNoCase(const char* sz) const {
  BreakOnVerdict(CheckCString(true, DebugBase(), __FILE__, __LINE__, "sz", sz, 1, 0));
  return CompareFolded(GetCString(), OrEmpty(sz), SIZE_MAX);
}

int32_t TXString::CompareNoCase(const unsigned char* ps) const {
  BreakOnVerdict(CheckPString(true, DebugBase(), __FILE__, __LINE__, "ps", ps, 1, 0));
  const uint32_t count = PascalLength(ps);
  return AgainstPascal(CompareFolded(GetCString(), PascalChars(ps), count), count, fLength);
}

bool operator!=(const TXString& s, const char* sz) {
  return s.CompareNoCase(sz) != 0;
}

// ---------------------------------------------------------------------------
// Byte types

namespace {

// A byte's kind as the code page judges it after the byte before.
enum class ByteKind : uint8_t { kSingle, kLead, kTrail, kIllegal };

ByteKind NextKind(ByteKind before, char ch) {
  const auto byte = static_cast<uint8_t>(ch);
  if (before == ByteKind::kLead) {
    return platform::IsTrailByte(byte) ? ByteKind::kTrail : ByteKind::kIllegal;
  }
  return platform::IsLeadByte(byte) ? ByteKind::kLead : ByteKind::kSingle;
}

int32_t TypeOf(ByteKind kind) {
  switch (kind) {
  case ByteKind::kLead:
    return kByteLead;
  case ByteKind::kTrail:
    return kByteTrail;
  case ByteKind::kSingle:
  case ByteKind::kIllegal:
    break;
  }
  return kByteSingle;
}

// The byte types of a text, judged from its start as far as they are asked
// for, with nothing stored: the kind of the byte asked for, and the chain
// that the next byte is judged after.
class ByteWalk {
public:
  explicit ByteWalk(const char* text) : fText(text) {}

  // The type of byte i; i never decreases from one call to the next.
  int32_t TypeAt(uint32_t i) {
    for (; fNext <= i; ++fNext) {
      fKind = NextKind(fChain, fText[fNext]);
      fChain = fKind == ByteKind::kTrail ? fKind : NextKind(ByteKind::kSingle, fText[fNext]);
    }
    return TypeOf(fKind);
  }

private:
  const char* fText;
  uint32_t fNext = 0;
  ByteKind fKind = ByteKind::kSingle;
  ByteKind fChain = ByteKind::kSingle;
};

} // namespace

int32_t ByteTypeAt(const char* p, int32_t k) {
  ByteKind kind = ByteKind::kSingle;
  for (int32_t j = 0; p != nullptr && j <= k; ++j) {
    kind = NextKind(kind, p[j]);
  }
  return TypeOf(kind);
}

// The same types as ByteTypeAt (start, k) with the chain restarted after
// every byte that is not a trail byte, in one pass: the kind the chain
// carries into the next byte is that of a trail byte itself, and after any
// other byte that of the byte judged afresh.
void ClassifyBytes(const char* text, int32_t* types, int32_t count) {
  if (text == nullptr || types == nullptr || count <= 0) {
    return;
  }
  ByteWalk walk(text);
  for (int32_t i = 0; i < count; ++i) {
    types[i] = walk.TypeAt(static_cast<uint32_t>(i));
  }
}

// ---------------------------------------------------------------------------
// Character and set searches

namespace {

// The byte values a set holds as single-byte characters, the set classified
// once.
std::array<bool, 256> SingleBytesOf(const TXString& set) {
  std::array<bool, 256> members{};
  const uint32_t count = set.GetLength();
  const char* text = set.GetCString();
  const bool doubleBytes = platform::HasLeadBytes();
  ByteWalk walk(text);
  for (uint32_t j = 0; j < count; ++j) {
    if (!doubleBytes || walk.TypeAt(j) == kByteSingle) {
      members[static_cast<uint8_t>(text[j])] = true;
    }
  }
  return members;
}

// The last of the count bytes at text that is ch, or null: the C library's
// memrchr where it has one.
const char* LastByte(const char* text, char ch, uint32_t count) {
#if defined(__GLIBC__)
  return static_cast<const char*>(memrchr(text, ch, count));
#else
  for (uint32_t i = count; i-- > 0;) {
    if (text[i] == ch) {
      return text + i;
    }
  }
  return nullptr;
#endif
}

// The offset of p in text, or -1 for null.
int32_t PositionOf(const char* text, const void* p) {
  return p != nullptr ? static_cast<int32_t>(static_cast<const char*>(p) - text) : -1;
}

// The first (or, bReverse, the last) position of s whose byte is in the set
// (bInSet) or not in it.
int32_t FindInSet(const TXString& s, const TXString& set, bool bInSet, bool bReverse) {
  const std::array<bool, 256> members = SingleBytesOf(set);
  const auto* text = reinterpret_cast<const uint8_t*>(s.GetCString());
  const uint32_t length = s.GetLength();
  for (uint32_t n = 0; n < length; ++n) {
    const uint32_t i = bReverse ? length - 1 - n : n;
    if (members[text[i]] == bInSet) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

// A set argument as a string with the searched string's base, after the
// host has judged it.
TXString CharSet(const TDebugObject& base, const char* szCharSet) {
  BreakOnVerdict(CheckCString(true, base, __FILE__, __LINE__, "szCharSet", szCharSet, 1, 0));
  return TXString(base, szCharSet);
}

TXString CharSet(const TDebugObject& base, const unsigned char* psCharSet) {
  BreakOnVerdict(CheckPString(true, base, __FILE__, __LINE__, "psCharSet", psCharSet, 1, 0));
  return TXString(base, psCharSet);
}

} // namespace

// Without double-byte characters every occurrence of ch counts; with them,
// each occurrence is judged by walking the byte types from the start up to
// it, once over the text at most.
int32_t TXString::Find(char ch, uint32_t nFirst) const {
  if (nFirst >= fLength) {
    return -1;
  }
  const char* const text = GetCString();
  const char* hit = static_cast<const char*>(std::memchr(text + nFirst, ch, fLength - nFirst));
  if (hit == nullptr || !platform::HasLeadBytes()) {
    return PositionOf(text, hit);
  }
  ByteWalk walk(text);
  for (; hit != nullptr; hit = static_cast<const char*>(std::memchr(
                             hit + 1, ch, static_cast<size_t>(text + fLength - hit - 1)))) {
    if (walk.TypeAt(static_cast<uint32_t>(hit - text)) == kByteSingle) {
      return PositionOf(text, hit);
    }
  }
  return -1;
}

int32_t TXString::ReverseFind(char ch) const {
  const char* const text = GetCString();
  if (!platform::HasLeadBytes()) {
    return PositionOf(text, LastByte(text, ch, fLength));
  }
  int32_t last = -1;
  ByteWalk walk(text);
  for (const char* hit = static_cast<const char*>(std::memchr(text, ch, fLength)); hit != nullptr;
       hit = static_cast<const char*>(
           std::memchr(hit + 1, ch, static_cast<size_t>(text + fLength - hit - 1)))) {
    if (walk.TypeAt(static_cast<uint32_t>(hit - text)) == kByteSingle) {
      last = PositionOf(text, hit);
    }
  }
  return last;
}

int32_t TXString::FindOneOf(const TXString& set) const {
  return FindInSet(*this, set, true, false);
}

int32_t TXString::FindOneOf(const char* szCharSet) const {
  return FindOneOf(CharSet(DebugBase(), szCharSet));
}

int32_t TXString::FindOneOf(const unsigned char* psCharSet) const {
  return FindOneOf(CharSet(DebugBase(), psCharSet));
}

int32_t TXString::FindNotOneOf(const TXString& set) const {
  return FindInSet(*this, set, false, false);
}

int32_t TXString::FindNotOneOf(const char* szCharSet) const {
  return FindNotOneOf(CharSet(DebugBase(), szCharSet));
}

int32_t TXString::FindNotOneOf(const unsigned char* psCharSet) const {
  return FindNotOneOf(CharSet(DebugBase(), psCharSet));
}

int32_t TXString::ReverseFindOneOf(const TXString& set) const {
  return FindInSet(*this, set, true, true);
}

int32_t TXString::ReverseFindOneOf(const char* szCharSet) const {
  return ReverseFindOneOf(CharSet(DebugBase(), szCharSet));
}

int32_t TXString::ReverseFindOneOf(const unsigned char* psCharSet) const {
  return ReverseFindOneOf(CharSet(DebugBase(), psCharSet));
}

int32_t TXString::ReverseFindNotOneOf(const TXString& set) const {
  return FindInSet(*this, set, false, true);
}

int32_t TXString::ReverseFindNotOneOf(const char* szCharSet) const {
  return ReverseFindNotOneOf(CharSet(DebugBase(), szCharSet));
}

int32_t TXString::ReverseFindNotOneOf(const unsigned char* psCharSet) const {
  return ReverseFindNotOneOf(CharSet(DebugBase(), psCharSet));
}

TXString TXString::LeadingSpan(bool bInSet, const char* szCharSet) const {
  const int32_t i = bInSet ? FindNotOneOf(szCharSet) : FindOneOf(szCharSet);
  return i > 0 ? Left(static_cast<uint32_t>(i)) : TXString();
}

TXString TXString::LeadingSpan(bool bInSet, const unsigned char* psCharSet) const {
  const TXString set(DebugBase(), psCharSet);
  return LeadingSpan(bInSet, set.GetCString());
}

// ---------------------------------------------------------------------------
// Substring search

namespace {

// Where sub begins in the C string text; null when it does not.
const char* FindText(const char* text, const char* sub) {
  return std::strstr(text, sub);
}

// Upper-cases a copy made for a case-ignoring search; false, leaving nothing
// to search, when the copy did not get all of its length characters.
bool MadeUpper(TXString& copy, size_t length) {
  if (copy.GetLength() != length) {
    return false;
  }
  copy.MakeUpper();
  return true;
}

// The length of the C string a copy of s gets.
size_t CopiedLength(const TXString& s) {
  return strnlen(s.GetCString(), s.GetLength());
}

} // namespace

int32_t TXString::Find(uint32_t nFirst, const char* szSub, bool bIgnoreCase) const {
  BreakOnVerdict(CheckCString(true, DebugBase(), __FILE__, __LINE__, "szSub", szSub, 1, 0));
  if (!BN_VERIFY(DebugBase(), nFirst < fLength)) {
    return -1;
  }
  if (bIgnoreCase) {
    TXString text(BufferOwner(), *this);
    TXString sub(BufferOwner(), szSub);
    if (!MadeUpper(text, CopiedLength(*this)) || !MadeUpper(sub, std::strlen(OrEmpty(szSub)))) {
      return -1;
    }
    return text.Find(nFirst, sub.GetCString(), false);
  }
  const char* hit = FindText(GetCString() + nFirst, OrEmpty(szSub));
  return hit != nullptr ? static_cast<int32_t>(hit - GetCString()) : -1;
}

int32_t TXString::Find(uint32_t nFirst, const unsigned char* psSub, bool bIgnoreCase) const {
  BreakOnVerdict(CheckPString(true, DebugBase(), __FILE__, __LINE__, "psSub", psSub, 1, 0));
  if (!BN_VERIFY(DebugBase(), nFirst < fLength)) {
    return -1;
  }
  if (bIgnoreCase) {
    TXString text(BufferOwner(), *this);
    TXString sub(BufferOwner(), psSub);
    if (!MadeUpper(text, CopiedLength(*this)) || !MadeUpper(sub, PascalLength(psSub))) {
      return -1;
    }
    return text.Find(nFirst, sub.GetCString(), false);
  }
  // The characters as a C string, ended by a NUL among them.
  char sub[kPascalMax + 1] = {};
  if (psSub != nullptr) {
    std::memcpy(sub, psSub + 1, PascalCount(psSub));
  }
  return Find(nFirst, sub, false);
}

int32_t TXString::Find(uint32_t nFirst, const TXString& sub, bool bIgnoreCase) const {
  return Find(nFirst, sub.GetCString(), bIgnoreCase);
}

int32_t TXString::Find(const char* szSub, bool bIgnoreCase) const {
  return Find(0, szSub, bIgnoreCase);
}

// ---------------------------------------------------------------------------
// Edits built on searching

void TXString::Replace(const char* szOld, const char* szNew, bool bIgnoreCase) {
  if (fLength == 0) {
    return;
  }
  BreakOnVerdict(CheckCString(true, DebugBase(), __FILE__, __LINE__, "szSub", szOld, 1, 0));
  const uint32_t oldCount = szOld != nullptr ? TextLength(szOld) : 0;
  if (oldCount == 0) {
    return; // an empty text occurs everywhere and nowhere: nothing to replace
  }
  // The text searched: this string's, or upper-case copies of it and szOld.
  std::optional<TXString> upperText;
  std::optional<TXString> upperOld;
  const char* text = GetCString();
  const char* old = szOld;
  if (bIgnoreCase) {
    upperText.emplace(BufferOwner(), *this);
    upperOld.emplace(BufferOwner(), szOld);
    if (!MadeUpper(*upperText, CopiedLength(*this)) || !MadeUpper(*upperOld, oldCount)) {
      return;
    }
    text = upperText->GetCString();
    old = upperOld->GetCString();
  }
  // Occurrences left to right, each searched for after the one before.
  uint64_t occurrences = 0;
  for (const char* hit = FindText(text, old); hit != nullptr; hit = FindText(hit + oldCount, old)) {
    ++occurrences;
  }
  if (occurrences == 0) {
    return;
  }
  BreakOnVerdict(CheckCString(true, DebugBase(), __FILE__, __LINE__, "sz", szNew, 1, 0));
  const char* const replacement = OrEmpty(szNew);
  const uint32_t newCount = TextLength(replacement);
  const uint64_t length = uint64_t{fLength} + occurrences * newCount - occurrences * oldCount;
  if (length > kMaxLength) {
    return;
  }
  // Built in a block of its own, of the size the edits in place would
  // leave, so that the arguments may come from this buffer and a block that
  // is not obtained changes nothing. In place, the length moves steadily
  // from the old one to the result's, so only the result can outgrow the
  // buffer, and then it gets the 16-byte step that fits it.
  const uint32_t needed = static_cast<uint32_t>(length) + 2;
  const uint32_t size = needed <= fBufferSize ? fBufferSize : RoundedToBlock(needed);
  auto* const block = static_cast<unsigned char*>(KrAllocate(size));
  if (block == nullptr) {
    return;
  }
  unsigned char* out = block + 1;
  uint32_t from = 0; // the next character of this string to copy
  for (const char* hit = FindText(text, old); hit != nullptr; hit = FindText(hit + oldCount, old)) {
    const auto at = static_cast<uint32_t>(hit - text);
    out = std::copy(fData + 1 + from, fData + 1 + at, out);
    out = std::copy(replacement, replacement + newCount, out);
    from = at + oldCount;
  }
  std::copy(fData + 1 + from, fData + 1 + fLength, out);
  KrFree(fData);
  fData = block;
  fBufferSize = size;
  CommitLength(static_cast<uint32_t>(length), 0, 0);
}

void TXString::Replace(const char* szOld, char chNew, bool bIgnoreCase) {
  const char replacement[2] = {chNew, '\0'};
  Replace(szOld, replacement, bIgnoreCase);
}

void TXString::TrimLeft() {
  const int32_t i = FindNotOneOf(" \t");
  if (i >= 0) {
    Delete(0, static_cast<uint32_t>(i));
  } else if (fLength > 0) {
    Delete(0, fLength);
  }
}

void TXString::TrimRight() {
  const int32_t i = ReverseFindNotOneOf(" \t");
  if (i >= 0) {
    const uint32_t start = static_cast<uint32_t>(i) + 1;
    if (fLength > start) {
      Delete(start, fLength - start);
    }
  } else if (fLength > 0) {
    Delete(0, fLength);
  }
}

void TXString::CRToCRLF() {
  if (Find(0, "\r\n", false) == -1) {
    Replace("\r", "\r\n", false);
  }
}

void TXString::CRLFToLF() {
  Replace("\r\n", "\n", false);
}

void TXString::EnsureTrailingBackslash() {
  if (Right(1) != "\\") {
    Append("\\");
  }
}
