// fuzz/TXStringFuzzer.cpp
//
// Sequences of TXString operations, each checked against a std::string
// model: the text and the length, and after every operation the buffer's
// invariants (the length byte, the NUL, a buffer that holds the text and is
// as large as it says). Any operation may be given an allocation that fails;
// then the operations that reserve room leave the string as it was, and the
// others (the ones that only give memory back) still do what the model does.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzCheck.h"
#include "kernel/KrMemory.h"
#include "kernel/TXString.h"

// With AddressSanitizer (the fuzz preset, linux-asan's replay) the check
// that a string's buffer is all its own.
#if defined(__SANITIZE_ADDRESS__)
#define TXSTRING_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TXSTRING_FUZZ_ASAN 1
#endif
#endif
#if defined(TXSTRING_FUZZ_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// TAPELINE_FUZZ_TRACE set: each operation is written to standard error, to
// turn a crash into a test.
const bool gTrace = std::getenv("TAPELINE_FUZZ_TRACE") != nullptr;

// Strings of the model stay below this, so that doubling them stays quick.
constexpr size_t kMaxModel = 1024;

// Text without NULs, as the C string arguments are.
std::string TextArgument(FuzzedDataProvider& in) {
  std::string text = in.ConsumeRandomLengthString(40);
  std::replace(text.begin(), text.end(), '\0', 'z');
  return text;
}

char NonNulChar(FuzzedDataProvider& in) {
  const char ch = in.ConsumeIntegral<char>();
  return ch != '\0' ? ch : 'y';
}

// A count or position near the model's length, or anywhere.
uint32_t Position(FuzzedDataProvider& in, const std::string& model) {
  if (in.ConsumeBool()) {
    return in.ConsumeIntegral<uint32_t>();
  }
  return in.ConsumeIntegralInRange<uint32_t>(0, static_cast<uint32_t>(model.size()) + 2);
}

void CheckString(const TXString& s, const std::string& model) {
  FUZZ_REQUIRE(s.GetLength() == model.size());
  const char* text = s.GetCString();
  FUZZ_REQUIRE(std::memcmp(text, model.data(), model.size()) == 0);
  FUZZ_REQUIRE(text[model.size()] == '\0');
  const auto* buffer = reinterpret_cast<const unsigned char*>(text) - 1;
  FUZZ_REQUIRE(buffer[0] == std::min<size_t>(model.size(), 255));
  const uint32_t size = s.GetBufferSize();
  if (size == 0) {
    FUZZ_REQUIRE(model.empty());
    return;
  }
  FUZZ_REQUIRE(size >= model.size() + 2);
#if defined(TXSTRING_FUZZ_ASAN)
  // Every byte the string says it has is its own.
  FUZZ_REQUIRE(__asan_region_is_poisoned(const_cast<unsigned char*>(buffer), size) == nullptr);
#endif
}

std::string Upper(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// Every occurrence of old, left to right, replaced; matching on upper-case
// copies when ignoreCase.
std::string Replaced(const std::string& text, const std::string& old, const std::string& with,
                     bool ignoreCase) {
  if (text.empty() || old.empty()) {
    return text;
  }
  const std::string searched = ignoreCase ? Upper(text) : text;
  const std::string sought = ignoreCase ? Upper(old) : old;
  std::string result;
  size_t from = 0;
  for (size_t at = searched.find(sought); at != std::string::npos;
       at = searched.find(sought, at + sought.size())) {
    result += text.substr(from, at - from) + with;
    from = at + sought.size();
  }
  return result + text.substr(from);
}

// Mid's result: "" from a first position at or past the end, the count cut
// at the end.
std::string Cut(const std::string& model, uint32_t first, uint32_t count) {
  if (first >= model.size()) {
    return {};
  }
  return model.substr(first, std::min<size_t>(count, model.size() - first));
}

// text as a Pascal string: its length byte, then at most 255 characters.
std::vector<unsigned char> Pascal(const std::string& text) {
  std::vector<unsigned char> p(1 + std::min<size_t>(text.size(), 255));
  p[0] = static_cast<unsigned char>(p.size() - 1);
  std::memcpy(p.data() + 1, text.data(), p.size() - 1);
  return p;
}

int Sign(int64_t value) {
  return (value > 0) - (value < 0);
}

// What a failed allocation leaves: the string as it was, the model's result
// (the operations that only give memory back), or either: Format, whose
// shrinking after the text is written may be the allocation that fails, and
// the edits that search with temporary strings, which try their allocation
// again.
enum class OnFailure { kUnchanged, kApplied, kEither };

// One operation on s and the model, its results checked unless an
// allocation may fail (failing).
OnFailure Operate(FuzzedDataProvider& in, TXString& s, std::string& model, bool failing) {
  const uint32_t length = static_cast<uint32_t>(model.size());
  const int operation = in.ConsumeIntegralInRange(0, 31);
  if (gTrace) {
    std::fprintf(stderr, "operation %d%s on \"%s\"\n", operation, failing ? " (failing)" : "",
                 model.c_str());
  }
  switch (operation) {
  case 0: {
    const std::string text = TextArgument(in);
    s.Append(text.c_str());
    model += text;
    break;
  }
  case 1: {
    const char ch = in.ConsumeIntegral<char>();
    s.Append(ch);
    if (ch != '\0') {
      model += ch;
    }
    break;
  }
  case 2: {
    const int32_t n = in.ConsumeIntegral<int32_t>();
    s.Append(n);
    model += std::to_string(n);
    break;
  }
  case 3:
    if (model.size() < kMaxModel) {
      s.Append(s);
      model += model;
    }
    break;
  case 4: {
    const std::string text = TextArgument(in);
    s.Assign(text.c_str());
    model = text;
    break;
  }
  case 5: {
    // A suffix of the string's own text.
    const uint32_t from = in.ConsumeIntegralInRange<uint32_t>(0, length);
    s.Assign(s.GetCString() + from);
    model = model.substr(from);
    break;
  }
  case 6: {
    const uint32_t pos = Position(in, model);
    const std::string text = TextArgument(in);
    s.Insert(pos, text.c_str());
    model.insert(std::min(pos, length), text);
    break;
  }
  case 7: {
    const uint32_t pos = Position(in, model);
    const char ch = NonNulChar(in);
    const uint32_t count = in.ConsumeIntegralInRange<uint32_t>(0, 64);
    s.Insert(pos, ch, count);
    if (count > 0) {
      model.insert(std::min(pos, length), count, ch);
    }
    break;
  }
  case 8: {
    if (model.size() < kMaxModel) {
      const uint32_t pos = Position(in, model);
      const uint32_t from = in.ConsumeIntegralInRange<uint32_t>(0, length);
      s.Insert(pos, s.GetCString() + from);
      model.insert(std::min(pos, length), model.substr(from));
    }
    break;
  }
  case 9: {
    const uint32_t pos = Position(in, model);
    const uint32_t count = Position(in, model);
    s.Delete(pos, count);
    if (pos < length) {
      model.erase(pos, std::min(count, length - pos));
    }
    break;
  }
  case 10: {
    const uint32_t index = Position(in, model);
    const char ch = NonNulChar(in);
    s.SetAt(index, ch);
    if (index < length) {
      model[index] = ch;
    } else if (index == length) {
      model += ch;
    }
    break;
  }
  case 11: {
    const uint32_t first = Position(in, model);
    const uint32_t count = Position(in, model);
    const TXString mid = s.Mid(first, count);
    const TXString left = s.Left(count);
    const TXString right = s.Right(count);
    if (!failing) {
      CheckString(mid, Cut(model, first, count));
      CheckString(left, Cut(model, 0, count));
      CheckString(right, Cut(model, length - count, count));
    }
    break;
  }
  case 12:
    s.MakeUpper();
    model = Upper(model);
    break;
  case 13:
    s.MakeLower();
    model = Lower(model);
    break;
  case 14:
    s.MakeReverse();
    std::reverse(model.begin(), model.end());
    break;
  case 15: {
    const uint32_t len = in.ConsumeIntegralInRange<uint32_t>(0, length + 300);
    const bool done = s.Resize(len);
    if (len == 0) {
      model.clear();
      return OnFailure::kApplied;
    }
    if (len < length) {
      model.resize(len);
      return OnFailure::kApplied;
    }
    FUZZ_REQUIRE(!done || s.GetBufferSize() >= len + 2);
    break;
  }
  case 16: {
    const uint32_t len = in.ConsumeIntegralInRange<uint32_t>(0, length + 300);
    const char fill = NonNulChar(in);
    const bool done = s.Resize(len, fill);
    FUZZ_REQUIRE(done || failing);
    model.resize(len, fill);
    return len <= length ? OnFailure::kApplied : OnFailure::kUnchanged;
  }
  case 17:
    s.Clear(in.ConsumeBool());
    model.clear();
    return OnFailure::kApplied;
  case 18:
    s.ShrinkBuffer();
    FUZZ_REQUIRE(failing || s.GetBufferSize() == length + 2);
    return OnFailure::kApplied;
  case 19: {
    const uint32_t chars = in.ConsumeIntegralInRange<uint32_t>(0, 600);
    const uint32_t before = s.GetBufferSize();
    if (s.ReserveBuffer(chars)) {
      FUZZ_REQUIRE(s.GetBufferSize() >= chars + 2);
      FUZZ_REQUIRE(chars + 2 > before || s.GetBufferSize() == before);
    } else {
      FUZZ_REQUIRE(failing && s.GetBufferSize() == before);
    }
    break;
  }
  case 20: {
    const uint32_t size = in.ConsumeIntegralInRange<uint32_t>(2, 600);
    const uint32_t before = s.GetBufferSize();
    if (s.ReallocBuffer(size)) {
      FUZZ_REQUIRE(s.GetBufferSize() == std::max(size, length + 2));
    } else {
      FUZZ_REQUIRE(failing && s.GetBufferSize() == before);
    }
    break;
  }
  case 21: {
    std::string old = TextArgument(in);
    if (in.ConsumeBool() && !model.empty()) {
      // A piece of the text itself, so that something is found.
      const uint32_t from = in.ConsumeIntegralInRange<uint32_t>(0, length - 1);
      old = model.substr(from, in.ConsumeIntegralInRange<uint32_t>(1, 4));
    }
    const std::string with = TextArgument(in);
    const bool ignoreCase = in.ConsumeBool();
    const std::string result = Replaced(model, old, with, ignoreCase);
    if (result.size() < kMaxModel) {
      s.Replace(old.c_str(), with.c_str(), ignoreCase);
      model = result;
    }
    return OnFailure::kEither;
  }
  case 22:
    s.TrimLeft();
    model.erase(0, std::min(model.find_first_not_of(" \t"), model.size()));
    return OnFailure::kEither;
  case 23: {
    s.TrimRight();
    const size_t last = model.find_last_not_of(" \t");
    model.erase(last == std::string::npos ? 0 : last + 1);
    return OnFailure::kEither;
  }
  case 24: {
    const std::string text = TextArgument(in);
    const int32_t n = in.ConsumeIntegral<int32_t>();
    if (in.ConsumeBool()) {
      s.Format("%s%d", text.c_str(), n);
      model = text + std::to_string(n);
    } else {
      // Its own text as the argument.
      s.Format("%s", s.GetCString());
    }
    if (!failing) {
      FUZZ_REQUIRE(s.GetBufferSize() == model.size() + 2);
    }
    return OnFailure::kEither;
  }
  case 25: {
    const char ch = in.ConsumeIntegral<char>();
    const uint32_t first = Position(in, model);
    const int32_t found = s.Find(ch, first);
    const size_t at = first < length ? model.find(ch, first) : std::string::npos;
    FUZZ_REQUIRE(failing || found == (at == std::string::npos ? -1 : static_cast<int32_t>(at)));
    break;
  }
  case 26: {
    const std::string sub = TextArgument(in);
    const uint32_t first = Position(in, model);
    const bool ignoreCase = in.ConsumeBool();
    const int32_t found = s.Find(first, sub.c_str(), ignoreCase);
    size_t at = std::string::npos;
    if (first < length) {
      at = ignoreCase ? Upper(model).find(Upper(sub), first) : model.find(sub, first);
    }
    if (!failing) {
      FUZZ_REQUIRE(found == (at == std::string::npos ? -1 : static_cast<int32_t>(at)));
    }
    break;
  }
  case 27: {
    const std::string text = TextArgument(in);
    const int32_t order = Sign(s.Compare(text.c_str()));
    const int expected =
        Sign(std::memcmp(model.c_str(), text.c_str(), std::min(model.size(), text.size()) + 1));
    FUZZ_REQUIRE(order == expected);
    break;
  }
  case 28: {
    const std::string text = TextArgument(in);
    s.Append(Pascal(text).data());
    model += text;
    break;
  }
  case 29: {
    const uint32_t pos = Position(in, model);
    const std::string text = TextArgument(in);
    s.Insert(pos, Pascal(text).data());
    model.insert(std::min(pos, length), text);
    break;
  }
  case 30: {
    // Copies into blocks of exactly the size they need.
    const std::unique_ptr<char[]> c(new char[length + 1]);
    s.CopyToC(c.get());
    FUZZ_REQUIRE(std::memcmp(c.get(), model.c_str(), length + 1) == 0);
    const uint32_t pascalLength = std::min<uint32_t>(length, 255);
    const std::unique_ptr<unsigned char[]> p(new unsigned char[pascalLength + 1]);
    s.CopyToPascal(p.get());
    FUZZ_REQUIRE(p[0] == pascalLength && std::memcmp(p.get() + 1, model.data(), pascalLength) == 0);
    break;
  }
  case 31: {
    // Written directly into the buffer, then synchronised.
    const uint32_t len = in.ConsumeIntegralInRange<uint32_t>(0, 255);
    if (unsigned char* p = s.GetPascalBuffer(len)) {
      std::memset(p + 1, 'q', len);
      p[len + 1] = 0;
      s.SyncLength();
      model.assign(len, 'q');
    }
    return OnFailure::kApplied; // a buffer not obtained changed nothing
  }
  default:
    break;
  }
  return OnFailure::kUnchanged;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  TXString s;
  std::string model;
  CheckString(s, model);
  while (in.remaining_bytes() > 0) {
    // Now and then one of the next allocations fails.
    const uint8_t fail = in.ConsumeIntegral<uint8_t>();
    KrFailAllocation(fail >= 0xF0 ? fail - 0xEF : 0);
    const std::string before = model;
    const OnFailure onFailure = Operate(in, s, model, fail >= 0xF0);
    const bool failed = fail >= 0xF0 && !KrAllocationFailurePending();
    KrFailAllocation(0);
    if (gTrace) {
      std::fprintf(stderr, "  gives \"%s\"%s\n", s.GetCString(), failed ? " after a failure" : "");
    }
    const bool unchanged = s.GetLength() == before.size() &&
                           std::memcmp(s.GetCString(), before.data(), before.size()) == 0;
    if (failed &&
        (onFailure == OnFailure::kUnchanged || (onFailure == OnFailure::kEither && unchanged))) {
      model = before;
    }
    CheckString(s, model);
  }
  return 0;
}
