// fuzz/StringHelpersFuzzer.cpp
//
// The Pascal and C string helpers with random texts, buffer sizes and
// limits. Every buffer is a heap block of exactly the size the call is told
// (a Pascal source exactly its length byte and characters), so that
// AddressSanitizer catches a byte read or written past it; each result is
// checked against the truncation rules.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzCheck.h"
#include "kernel/BnString.X.h"

namespace {

// A heap block of exactly size bytes (at least 1), filled from the input.
struct Block {
  // A size of 0 still allocates one byte, so the pointer handed to a helper is a real one; that
  // byte is left unset.
  Block(FuzzedDataProvider& in, size_t size) : bytes(new unsigned char[std::max<size_t>(size, 1)]) {
    const std::vector<uint8_t> fill = in.ConsumeBytes<uint8_t>(size);
    // ConsumeBytes gives fewer bytes than asked once the input runs out; filling first leaves no
    // byte of the size unset.
    std::memset(bytes.get(), 'f', size);
    // An empty vector may have a null data(), which memcpy must not be given even for zero bytes.
    if (!fill.empty()) {
      std::memcpy(bytes.get(), fill.data(), fill.size());
    }
  }
  unsigned char* p() { return bytes.get(); }
  char* c() { return reinterpret_cast<char*>(bytes.get()); }
  std::unique_ptr<unsigned char[]> bytes;
};

// A Pascal string in a block of its own size: its characters may hold NULs.
struct Pascal : Block {
  // Block(in, 0) takes nothing from the input; its one-byte block is replaced once the length is
  // drawn.
  explicit Pascal(FuzzedDataProvider& in, uint8_t maxLength = 255)
      : Block(in, 0), length(in.ConsumeIntegralInRange<uint8_t>(0, maxLength)) {
    bytes.reset(new unsigned char[length + 1u]);
    const std::string text = in.ConsumeBytesAsString(length);
    bytes[0] = length;
    std::memset(bytes.get() + 1, 'p', length);
    std::memcpy(bytes.get() + 1, text.data(), text.size());
  }
  // Pairs the block's current characters with the length drawn at construction, so take it before
  // a helper edits the block; PascalText follows the length byte instead.
  std::string Text() const { return std::string(reinterpret_cast<char*>(bytes.get()) + 1, length); }
  uint8_t length;
};

// A C string in a block of exactly its length + 1.
struct CText : Block {
  // Up to 300 characters, so that some texts are longer than the 255 a Pascal string can hold.
  explicit CText(FuzzedDataProvider& in) : Block(in, 0), text(in.ConsumeRandomLengthString(300)) {
    // Cutting at the first NUL makes text.size() equal what strlen finds in the block.
    text = text.substr(0, text.find('\0'));
    bytes.reset(new unsigned char[text.size() + 1]);
    std::memcpy(bytes.get(), text.c_str(), text.size() + 1);
  }
  // The model's own copy: it stays as drawn when a helper rewrites the block.
  std::string text;
};

std::string PascalText(const unsigned char* p) {
  return std::string(reinterpret_cast<const char*>(p) + 1, p[0]);
}

// A destination size: mostly a Pascal one, sometimes past 256.
uint32_t Size(FuzzedDataProvider& in) {
  return in.ConsumeIntegralInRange<uint32_t>(0, in.ConsumeBool() ? 256 : 400);
}

// The destination starts with input bytes rather than zeros, so a missing terminator or length
// byte can show. With n of 0 the helper is still called, but no result is compared.
void CopyAndConvert(FuzzedDataProvider& in) {
  const uint32_t n = Size(in);
  Block dst(in, n);
  switch (in.ConsumeIntegralInRange(0, 5)) {
  case 0: {
    Pascal src(in);
    PStrCopy(src.p(), dst.p(), n);
    if (n > 0) {
      // One of the n bytes is the length byte: n = 10 keeps 9 characters.
      FUZZ_REQUIRE(PascalText(dst.p()) == src.Text().substr(0, n - 1));
    }
    break;
  }
  case 1: {
    CText src(in);
    CToPStr(src.c(), dst.p(), n);
    if (n > 0) {
      // The source may pass 255 characters, so the size is capped at 256 first: n = 400 keeps 255,
      // n = 10 keeps 9.
      FUZZ_REQUIRE(PascalText(dst.p()) == src.text.substr(0, std::min(n, 256u) - 1));
    }
    break;
  }
  case 2: {
    const auto length = in.ConsumeIntegralInRange<uint32_t>(0, 400);
    Block src(in, length);
    BufToPStr(src.p(), length, dst.p(), n);
    if (n > 0) {
      // The tightest of three limits wins: n = 300 and length = 280 give min(299, 280, 255) = 255.
      FUZZ_REQUIRE(dst.p()[0] == std::min({n - 1, length, 255u}));
      FUZZ_REQUIRE(std::memcmp(dst.p() + 1, src.p(), dst.p()[0]) == 0);
    }
    break;
  }
  case 3: {
    Pascal src(in);
    PToCStr(src.p(), dst.c(), n);
    if (n > 0) {
      const std::string kept = src.Text().substr(0, n - 1);
      const std::string text = kept.substr(0, kept.find('\0'));
      FUZZ_REQUIRE(std::memcmp(dst.c(), text.c_str(), text.size() + 1) == 0);
      // From the first NUL to the terminator's place everything must be zero. With source "ab\0cd"
      // and n = 5, kept is "ab\0c", text is "ab", and bytes 2 to 4 are checked.
      FUZZ_REQUIRE(std::all_of(dst.c() + text.size(), dst.c() + kept.size() + 1,
                               [](char ch) { return ch == '\0'; }));
    }
    break;
  }
  case 4: {
    CText src(in);
    CStrCopy(src.c(), dst.c(), n);
    if (n > 0) {
      FUZZ_REQUIRE(std::string(dst.c()) == src.text.substr(0, n - 1));
    }
    break;
  }
  case 5: {
    const auto length = in.ConsumeIntegralInRange<uint32_t>(0, 400);
    Block src(in, length);
    BufToCStr(src.p(), length, dst.c(), n);
    if (n > 0) {
      const uint32_t count = std::min(n - 1, length);
      // The source may hold NULs, so the count bytes are compared raw and the terminator is looked
      // for at count, not at the first NUL.
      FUZZ_REQUIRE(std::memcmp(dst.c(), src.c(), count) == 0 && dst.c()[count] == '\0');
    }
    break;
  }
  default:
    break;
  }
}

void AppendPascal(FuzzedDataProvider& in) {
  const uint32_t n = in.ConsumeIntegralInRange<uint32_t>(1, 300);
  // A destination whose text fits its n bytes.
  Block dst(in, n);
  // Overwrites the random length byte, so that the helper's precondition holds: n = 300 allows up
  // to 255, n = 1 only 0.
  dst.p()[0] = in.ConsumeIntegralInRange<uint8_t>(0, static_cast<uint8_t>(std::min(n - 1, 255u)));
  const std::string before = PascalText(dst.p());
  // Characters that still fit after the length byte and the old text: n = 300 with 250 present
  // leaves 256 - 250 - 1 = 5. The test keeps the unsigned subtraction from going below zero.
  const uint32_t room =
      std::min(n, 256u) > before.size() + 1 ? std::min(n, 256u) - before.size() - 1 : 0;
  std::string added;
  switch (in.ConsumeIntegralInRange(0, 2)) {
  case 0: {
    Pascal src(in);
    PStrCat(dst.p(), src.p(), n);
    added = src.Text();
    break;
  }
  case 1: {
    CText src(in);
    PStrCatC(dst.p(), src.c(), n);
    added = src.text;
    break;
  }
  case 2: {
    const auto length = in.ConsumeIntegralInRange<uint32_t>(0, 300);
    Block src(in, length);
    PStrCatBuf(dst.p(), src.p(), length, n);
    added.assign(src.c(), length);
    break;
  }
  default:
    break;
  }
  FUZZ_REQUIRE(PascalText(dst.p()) == before + added.substr(0, room));
}

void AppendC(FuzzedDataProvider& in) {
  const uint32_t n = in.ConsumeIntegralInRange<uint32_t>(0, 300);
  // A destination that may hold no NUL within its n bytes.
  Block dst(in, n);
  const std::string whole(dst.c(), n);
  const std::string before = whole.substr(0, whole.find('\0'));
  // Counts the terminator's byte too: n = 10 with 4 characters leaves 6, room for 5 more. It is 0
  // when no NUL lies within n.
  const uint32_t left = n - static_cast<uint32_t>(before.size());
  std::string added;
  switch (in.ConsumeIntegralInRange(0, 2)) {
  case 0: {
    Pascal src(in);
    CStrCatP(dst.c(), src.p(), n);
    added = src.Text().substr(0, left > 0 ? left - 1 : 0);
    added = added.substr(0, added.find('\0'));
    break;
  }
  case 1: {
    CText src(in);
    CStrCatC(dst.c(), src.c(), n);
    added = src.text.substr(0, left > 0 ? left - 1 : 0);
    break;
  }
  case 2: {
    const auto length = in.ConsumeIntegralInRange<uint32_t>(0, 300);
    Block src(in, length);
    CStrCatBuf(dst.c(), src.p(), length, n);
    // Unlike the Pascal case, NULs in the source stay in the expected text and are compared.
    added.assign(src.c(), std::min(length, left > 0 ? left - 1 : 0));
    break;
  }
  default:
    break;
  }
  if (left > 0) {
    FUZZ_REQUIRE(std::memcmp(dst.c(), (before + added).c_str(), before.size() + added.size() + 1) ==
                 0);
  } else {
    // Without a terminator there is no end to append at, so all n bytes must be unchanged.
    FUZZ_REQUIRE(std::string(dst.c(), n) == whole);
  }
}

void Equality(FuzzedDataProvider& in) {
  Pascal a(in);
  Pascal b(in);
  CText c(in);
  CText d(in);
  FUZZ_REQUIRE(PStrEqual(a.p(), b.p()) == (a.Text() == b.Text()));
  FUZZ_REQUIRE(PStrEqualC(a.p(), c.c()) == (a.Text() == c.text));
  FUZZ_REQUIRE(CStrEqual(c.c(), d.c()) == (c.text == d.text));
  // A null second string counts as the empty one.
  FUZZ_REQUIRE(PStrEqual(a.p(), nullptr) == (a.length == 0));
}

void Edit(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 2)) {
  case 0: {
    Pascal src(in);
    // PStrInsert is told no size, so the destination must have room for the longest Pascal string,
    // 256 bytes.
    Block dst(in, 256);
    dst.p()[0] = in.ConsumeIntegral<uint8_t>();
    const std::string before = PascalText(dst.p());
    const auto pos = in.ConsumeIntegral<uint8_t>();
    PStrInsert(src.p(), dst.p(), pos);
    std::string expected = before;
    if (pos >= 1) { // every position of a byte but 0
      // Positions count from 1 and one past the end appends: "abc" with pos 9 inserts at index 3.
      // The inserted text is cut, never the old: 250 characters present admit 5.
      expected.insert(std::min<size_t>(pos - 1, before.size()),
                      src.Text().substr(0, 255 - before.size()));
    }
    FUZZ_REQUIRE(PascalText(dst.p()) == expected);
    break;
  }
  case 1: {
    Pascal p(in);
    const auto pos = in.ConsumeIntegral<uint8_t>();
    const auto count = in.ConsumeIntegral<uint8_t>();
    std::string expected = p.Text();
    // Also keeps erase from throwing on a position past the end. A count too large stops at the
    // end: "abcde" with pos 4, count 10 gives "abc".
    if (pos >= 1 && count >= 1 && pos <= p.length) {
      expected.erase(pos - 1, count);
    }
    PStrDelete(p.p(), pos, count);
    FUZZ_REQUIRE(PascalText(p.p()) == expected);
    break;
  }
  case 2: {
    CText s(in);
    const auto pos = in.ConsumeIntegralInRange<uint32_t>(0, 400);
    // Any 32-bit count, so that pos + count may exceed 32 bits; the model's erase stops at the
    // end.
    const auto count = in.ConsumeIntegral<uint32_t>();
    std::string expected = s.text;
    if (pos <= expected.size()) {
      expected.erase(pos, count);
    }
    CStrDelete(s.c(), pos, count);
    FUZZ_REQUIRE(std::string(s.c()) == expected);
    break;
  }
  default:
    break;
  }
}

void Formatting(FuzzedDataProvider& in) {
  CText text(in);
  const int32_t number = in.ConsumeIntegral<int32_t>();
  const std::string whole = text.text + std::to_string(number);
  switch (in.ConsumeIntegralInRange(0, 3)) {
  case 0: {
    const uint32_t n = Size(in);
    Block out(in, n);
    const int32_t kept = CStrPrintf(out.c(), n, "%s%d", text.c(), number);
    if (n > 0) {
      FUZZ_REQUIRE(std::string(out.c()) == whole.substr(0, n - 1));
      // The result is the number of characters kept, not the untruncated length snprintf returns:
      // "abc-12" with n = 4 gives 3.
      FUZZ_REQUIRE(kept == static_cast<int32_t>(std::min<size_t>(whole.size(), n - 1)));
    }
    break;
  }
  case 1: {
    Block out(in, 256);
    const int32_t kept = PStrPrintf(out.p(), "%s%d", text.c(), number);
    FUZZ_REQUIRE(PascalText(out.p()) == whole.substr(0, 255));
    FUZZ_REQUIRE(kept == static_cast<int32_t>(std::min<size_t>(whole.size(), 255)));
    break;
  }
  case 2: {
    const uint32_t n = Size(in);
    Block out(in, n);
    // A Pascal format: its length byte, then four characters with no NUL after them, so the helper
    // must stop by the length.
    const unsigned char format[] = {4, '%', 's', '%', 'd'};
    CStrPrintfP(out.c(), n, format, text.c(), number);
    if (n > 0) {
      FUZZ_REQUIRE(std::string(out.c()) == whole.substr(0, n - 1));
    }
    break;
  }
  case 3: {
    CText buffer(in);
    CToPStrInPlace(buffer.c());
    // The block's length + 1 bytes serve both forms, as the length byte takes the place of the
    // NUL; 300 characters are cut to 255.
    FUZZ_REQUIRE(PascalText(buffer.p()) == buffer.text.substr(0, 255));
    break;
  }
  default:
    break;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  using Helper = void (*)(FuzzedDataProvider&);
  // The input picks a helper by index, so reordering this table changes what saved inputs run.
  static constexpr Helper kHelpers[] = {CopyAndConvert, AppendPascal, AppendC,
                                        Equality,       Edit,         Formatting};
  // Choosing an index uses up input, so the loop ends; each round builds its own blocks and passes
  // no strings on.
  while (in.remaining_bytes() > 0) {
    kHelpers[in.ConsumeIntegralInRange<size_t>(0, std::size(kHelpers) - 1)](in);
  }
  return 0;
}
