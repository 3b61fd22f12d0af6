// Every allocation of each string operation fails in turn: one scenario per
// operation, run with its first allocation failing, then its second, and so
// on until it completes without reaching the failure; and run again with
// every allocation failing from the first on, then from the second on, and
// so on, so that the operations that try again meet a failure that lasts.
// Each run must end with no block left over and with the result the
// operation gives when a block is not obtained (the string unchanged, the
// list with what it had, a conversion of 0), or, when the operation
// obtained the block on a second try, its full result.
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FailingAllocation.h"
#include "host/BnGlue.h"
#include "hostsim/model/Host.h"
#include "kernel/BnString.X.h"
#include "kernel/KrMemory.h"
#include "kernel/TXString.h"
#include "platform/Platform.h"

namespace {

// Longer than a default buffer holds, so that storing it allocates.
constexpr const char* kLong = "a text longer than the thirty characters of a default buffer";
// Differs from kLong in text and length (54 characters against 60), so a result that lost, doubled
// or swapped one of the two strings does not compare equal.
constexpr const char* kOther = "another text that does not fit a default buffer either";

// Which allocations fail: the nth from the operation's start (none for 0),
// once or from it on.
struct Failure {
  uint32_t nth;
  FailingAllocation::Duration duration;
};

// Runs op with the failure armed; whether its (first) failing allocation
// was reached.
template <class Op> bool FailsDuring(Failure failure, Op op) {
  FailingAllocation failing(failure.nth, failure.duration);
  op();
  return failure.nth != 0 && failing.Used();
}

// The text, and a buffer that holds it (none only for an empty string).
void ExpectText(const TXString& s, std::string_view text) {
  EXPECT_EQ(std::string_view(s.GetCString(), s.GetLength()), text);
  EXPECT_EQ(s.GetCString()[s.GetLength()], '\0');
  // The byte before the text is a Pascal length byte, which stops at 255: kLong gives 60, a text
  // of 300 characters would give 255. It is read for a string without a buffer too, so that one
  // must also have a readable byte there.
  EXPECT_EQ(static_cast<uint8_t>(s.GetCString()[-1]), std::min<size_t>(text.size(), 255));
  if (s.GetBufferSize() != 0 || !text.empty()) {
    // The 2 extra bytes are the length byte in front and the terminator behind, so the 60
    // characters of kLong need at least 62.
    EXPECT_GE(s.GetBufferSize(), text.size() + 2);
  }
}

// Unchanged: the same text in the same buffer size.
void ExpectUnchanged(const TXString& s, std::string_view text, uint32_t bufferSize) {
  ExpectText(s, text);
  // The size must match exactly, so an operation that grew the buffer and then gave up is caught
  // even though its text is right.
  EXPECT_EQ(s.GetBufferSize(), bufferSize);
}

// Gives a bool where ExpectText records a failure, for scenarios that accept one of several
// outcomes.
bool Text(const TXString& s, std::string_view text) {
  return std::string_view(s.GetCString(), s.GetLength()) == text;
}

// ---------------------------------------------------------------------------
// TXString

bool Construct(Failure nth) {
  std::optional<TXString> s;
  const bool failed = FailsDuring(nth, [&] { s.emplace(kLong); });
  if (failed && s->IsEmpty()) {
    EXPECT_EQ(s->GetBufferSize(), 0u) << "no buffer: empty";
  } else {
    ExpectText(*s, kLong);
  }
  return failed;
}

bool ConstructDefault(Failure nth) {
  std::optional<TXString> s;
  const bool failed = FailsDuring(nth, [&] { s.emplace(); });
  ExpectText(*s, "");
  EXPECT_EQ(s->GetBufferSize(), failed ? 0u : 32u);
  TXString& text = *s;
  text.Append("x"); // a string without a buffer tries again
  ExpectText(text, "x");
  return failed;
}

bool CopyConstruct(Failure nth) {
  const TXString source(kLong);
  std::optional<TXString> copy;
  const bool failed = FailsDuring(nth, [&] { copy.emplace(source); });
  EXPECT_TRUE(Text(*copy, kLong) || (failed && copy->IsEmpty()));
  ExpectText(*copy, std::string_view(copy->GetCString(), copy->GetLength()));
  return failed;
}

bool Append(Failure nth) {
  TXString s("abc");
  const bool failed = FailsDuring(nth, [&] { s.Append(kLong); });
  if (failed) {
    ExpectUnchanged(s, "abc", 16);
  } else {
    ExpectText(s, std::string("abc") + kLong);
  }
  return failed;
}

bool AppendItself(Failure nth) {
  TXString s(kLong);
  const uint32_t size = s.GetBufferSize();
  const bool failed = FailsDuring(nth, [&] { s.Append(s); });
  if (failed) {
    ExpectUnchanged(s, kLong, size);
  } else {
    ExpectText(s, std::string(kLong) + kLong);
  }
  return failed;
}

bool Insert(Failure nth) {
  TXString s("abc");
  const bool failed = FailsDuring(nth, [&] { s.Insert(1, kLong); });
  if (failed) {
    ExpectUnchanged(s, "abc", 16);
  } else {
    ExpectText(s, std::string("a") + kLong + "bc");
  }
  return failed;
}

bool InsertRepeated(Failure nth) {
  TXString s("abc");
  const bool failed = FailsDuring(nth, [&] { s.Insert(1, '-', 40); });
  if (failed) {
    ExpectUnchanged(s, "abc", 16);
  } else {
    ExpectText(s, "a" + std::string(40, '-') + "bc");
  }
  return failed;
}

bool Assign(Failure nth) {
  TXString s("abc");
  const bool failed = FailsDuring(nth, [&] { s = kLong; });
  if (failed) {
    ExpectUnchanged(s, "abc", 16);
  } else {
    ExpectText(s, kLong);
  }
  return failed;
}

bool Format(Failure nth) {
  TXString s("abc");
  const bool failed = FailsDuring(nth, [&] { s.Format("%s-%d", kLong, 7); });
  const std::string formatted = std::string(kLong) + "-7";
  if (failed && Text(s, "abc")) {
    ExpectUnchanged(s, "abc", 16);
  } else {
    // A shrink that fails keeps the larger buffer.
    ExpectText(s, formatted);
    EXPECT_TRUE(failed || s.GetBufferSize() == formatted.size() + 2);
  }
  return failed;
}

bool ReallocBuffer(Failure nth) {
  TXString s("abc");
  bool done = false;
  const bool failed = FailsDuring(nth, [&] { done = s.ReallocBuffer(100); });
  EXPECT_EQ(done, !failed);
  ExpectUnchanged(s, "abc", failed ? 16 : 100);
  return failed;
}

bool ReserveBuffer(Failure nth) {
  TXString s("abc");
  bool done = false;
  const bool failed = FailsDuring(nth, [&] { done = s.ReserveBuffer(100); });
  EXPECT_EQ(done, !failed);
  ExpectUnchanged(s, "abc", failed ? 16 : 112);
  return failed;
}

bool ResizeWithFill(Failure nth) {
  TXString s("abc");
  bool done = false;
  const bool failed = FailsDuring(nth, [&] { done = s.Resize(50, 'x'); });
  EXPECT_EQ(done, !failed);
  if (failed) {
    ExpectUnchanged(s, "abc", 16);
  } else {
    ExpectText(s, "abc" + std::string(47, 'x'));
  }
  return failed;
}

bool ShrinkBuffer(Failure nth) {
  TXString s(kLong);
  s.Resize(10);
  const uint32_t size = s.GetBufferSize();
  const bool failed = FailsDuring(nth, [&] { s.ShrinkBuffer(); });
  ExpectUnchanged(s, std::string_view(kLong, 10), failed ? size : 12);
  return failed;
}

bool Replace(Failure nth, bool ignoreCase) {
  TXString s("a-b-c");
  const bool failed = FailsDuring(nth, [&] { s.Replace("-", kLong, ignoreCase); });
  const std::string replaced = std::string("a") + kLong + "b" + kLong + "c";
  if (failed && Text(s, "a-b-c")) {
    ExpectUnchanged(s, "a-b-c", 16);
  } else {
    ExpectText(s, replaced);
  }
  return failed;
}

bool ReplaceExactly(Failure nth) {
  return Replace(nth, false);
}

bool ReplaceIgnoringCase(Failure nth) {
  return Replace(nth, true);
}

bool Mid(Failure nth) {
  const TXString s(kLong);
  std::optional<TXString> mid;
  const bool failed = FailsDuring(nth, [&] { mid.emplace(s.Mid(2, 40)); });
  EXPECT_TRUE(Text(*mid, std::string_view(kLong + 2, 40)) || (failed && mid->IsEmpty()));
  ExpectText(s, kLong);
  return failed;
}

bool Concatenate(Failure nth) {
  const TXString a(kLong);
  const TXString b(kOther);
  std::optional<TXString> sum;
  const bool failed = FailsDuring(nth, [&] { sum.emplace(a + b); });
  // The whole sum, or nothing: never one operand alone.
  EXPECT_TRUE(Text(*sum, std::string(kLong) + kOther) || (failed && sum->IsEmpty()))
      << sum->GetCString();
  return failed;
}

bool FindOneOf(Failure nth) {
  const TXString s("abcxyz");
  int32_t found = 0;
  const bool failed = FailsDuring(nth, [&] { found = s.FindOneOf("zx"); });
  EXPECT_TRUE(found == 3 || (failed && found == -1)) << found;
  return failed;
}

bool FindIgnoringCase(Failure nth) {
  const TXString s(kLong);
  int32_t found = 0;
  const bool failed = FailsDuring(nth, [&] { found = s.Find(0, "THIRTY", true); });
  const auto expected = static_cast<int32_t>(std::strstr(kLong, "thirty") - kLong);
  EXPECT_TRUE(found == expected || (failed && found == -1)) << found;
  return failed;
}

bool TrimLeft(Failure nth) {
  TXString s(" \t abc");
  const bool failed = FailsDuring(nth, [&] { s.TrimLeft(); });
  EXPECT_TRUE(Text(s, "abc") || (failed && Text(s, " \t abc"))) << s.GetCString();
  return failed;
}

bool CRToCRLF(Failure nth) {
  TXString s("a\rb\rc");
  const bool failed = FailsDuring(nth, [&] { s.CRToCRLF(); });
  EXPECT_TRUE(Text(s, "a\r\nb\r\nc") || (failed && Text(s, "a\rb\rc")));
  return failed;
}

bool Conversion(Failure nth, bool toMac) {
  Host host;
  gCBP = host.Entry();
  TXString s("caf\xE9 au lait, cr\xE8me br\xFBl\xE9"
             "e");
  const std::string before = s.GetCString();
  int16_t result = 0;
  const bool failed = FailsDuring(nth, [&] { result = toMac ? s.AnsiToMac() : s.MacToAnsi(); });
  gCBP = nullptr;
  if (failed) {
    EXPECT_EQ(result, 0);
    ExpectText(s, before);
  } else {
    EXPECT_EQ(result, static_cast<int16_t>(before.size()));
    EXPECT_EQ(s.GetLength(), before.size());
    EXPECT_NE(s.GetCString(), before);
  }
  return failed;
}

bool AnsiToMac(Failure nth) {
  return Conversion(nth, true);
}

bool MacToAnsi(Failure nth) {
  return Conversion(nth, false);
}

// ---------------------------------------------------------------------------
// TXStringList

// The list's strings, in order.
std::vector<std::string> Strings(const TXStringList& list) {
  std::vector<std::string> strings;
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    strings.emplace_back(list.GetAt(i).GetCString(), list.GetAt(i).GetLength());
  }
  return strings;
}

bool ListConstruct(Failure nth) {
  std::optional<TXStringList> list;
  const bool failed = FailsDuring(nth, [&] { list.emplace(5, 4); });
  EXPECT_EQ(list->GetCount(), 0u);
  EXPECT_TRUE(list->GetSlotCount() == 8 || (failed && list->GetSlotCount() < 8));
  EXPECT_TRUE(list->EnsureSlots(8)) << "the slots still missing are made later";
  EXPECT_EQ(list->GetSlotCount(), 8u);
  return failed;
}

bool EnsureSlots(Failure nth) {
  TXStringList list(4, 4);
  bool done = false;
  const bool failed = FailsDuring(nth, [&] { done = list.EnsureSlots(10); });
  if (done) {
    EXPECT_EQ(list.GetSlotCount(), 12u);
  } else {
    EXPECT_TRUE(failed);
    // The slots filled so far stay.
    EXPECT_GE(list.GetSlotCount(), 4u);
    EXPECT_LT(list.GetSlotCount(), 12u);
  }
  return failed;
}

bool ListAppend(Failure nth) {
  TXStringList list(0, 4);
  list.Append("a");
  bool done = false;
  const bool failed = FailsDuring(nth, [&] { done = list.Append(kLong); });
  EXPECT_TRUE(done || failed);
  const std::vector<std::string> before{"a"};
  const std::vector<std::string> after{"a", kLong};
  EXPECT_EQ(Strings(list), done ? after : before);
  return failed;
}

bool ListSetAt(Failure nth) {
  TXStringList list(0, 4);
  list.Append("a");
  const bool failed = FailsDuring(nth, [&] { list.SetAt(6, kLong); });
  if (list.GetCount() == 7) {
    ExpectText(list.GetAt(6), kLong);
  } else {
    EXPECT_TRUE(failed);
    EXPECT_EQ(Strings(list), std::vector<std::string>{"a"}) << "nothing stored";
  }
  return failed;
}

bool ListSetCount(Failure nth) {
  TXStringList list(0, 4);
  list.Append("a");
  bool done = false;
  const bool failed = FailsDuring(nth, [&] { done = list.SetCount(10); });
  EXPECT_TRUE(done || failed);
  EXPECT_EQ(list.GetCount(), done ? 10u : 1u);
  return failed;
}

// A list of long strings.
TXStringList LongStrings() {
  // With steps of 2, three strings do not fit into the first step, so building the list has to add
  // slots more than once.
  TXStringList list(0, 2);
  list.Append(kLong);
  list.Append(kOther);
  list.Append("x");
  return list;
}

bool AppendList(Failure nth) {
  TXStringList list(0, 4);
  list.Append("a");
  const TXStringList other = LongStrings();
  bool done = false;
  const bool failed = FailsDuring(nth, [&] { done = list.AppendList(other); });
  EXPECT_TRUE(done || failed);
  const std::vector<std::string> before{"a"};
  const std::vector<std::string> after{"a", kLong, kOther, "x"};
  EXPECT_EQ(Strings(list), done ? after : before);
  return failed;
}

bool AppendListItself(Failure nth) {
  TXStringList list = LongStrings();
  bool done = false;
  const bool failed = FailsDuring(nth, [&] { done = list.AppendList(list); });
  EXPECT_TRUE(done || failed);
  const std::vector<std::string> once{kLong, kOther, "x"};
  const std::vector<std::string> twice{kLong, kOther, "x", kLong, kOther, "x"};
  EXPECT_EQ(Strings(list), done ? twice : once);
  return failed;
}

bool CopyList(Failure nth) {
  const TXStringList other = LongStrings();
  std::optional<TXStringList> copy;
  const bool failed = FailsDuring(nth, [&] { copy.emplace(other); });
  // All the strings, or (after a failure) none.
  EXPECT_TRUE(Strings(*copy) == Strings(other) || (failed && copy->GetCount() == 0));
  return failed;
}

bool AssignList(Failure nth) {
  TXStringList list(0, 4);
  list.Append("a");
  list.Append("b");
  const TXStringList other = LongStrings();
  const bool failed = FailsDuring(nth, [&] { list = other; });
  // The other's strings, or (after a failure) the list as it was.
  const std::vector<std::string> before{"a", "b"};
  EXPECT_TRUE(Strings(list) == Strings(other) || (failed && Strings(list) == before));
  return failed;
}

// ---------------------------------------------------------------------------

// The boxes the reports show, each answered with its safe answer.
class RecordedBoxes final : public platform::BoxAnswerer {
public:
  // SetBoxAnswerer hands back the answerer it replaces, which the destructor puts back. A copy
  // would put it back a second time, hence the deleted copy operations.
  RecordedBoxes() : fBefore(platform::SetBoxAnswerer(this)) {}
  ~RecordedBoxes() { platform::SetBoxAnswerer(fBefore); }
  RecordedBoxes(const RecordedBoxes&) = delete;
  RecordedBoxes& operator=(const RecordedBoxes&) = delete;

  platform::BoxAnswer Answer(const platform::Box& box) override {
    fTexts.emplace_back(box.text != nullptr ? box.text : "");
    return platform::SafeAnswer(box.buttons);
  }
  // Empties the record as it returns it, so that the reports of one run are not checked again with
  // the next.
  std::vector<std::string> Take() { return std::exchange(fTexts, {}); }

private:
  platform::BoxAnswerer* fBefore;
  std::vector<std::string> fTexts;
};

struct Scenario {
  const char* name;
  // Runs the operation with the failure armed, checks what it left, and
  // tells whether the failing allocation was reached.
  bool (*run)(Failure failure);
};

constexpr Scenario kScenarios[] = {
    {"Construct", Construct},
    {"ConstructDefault", ConstructDefault},
    {"CopyConstruct", CopyConstruct},
    {"Append", Append},
    {"AppendItself", AppendItself},
    {"Insert", Insert},
    {"InsertRepeated", InsertRepeated},
    {"Assign", Assign},
    {"Format", Format},
    {"ReallocBuffer", ReallocBuffer},
    {"ReserveBuffer", ReserveBuffer},
    {"ResizeWithFill", ResizeWithFill},
    {"ShrinkBuffer", ShrinkBuffer},
    {"ReplaceExactly", ReplaceExactly},
    {"ReplaceIgnoringCase", ReplaceIgnoringCase},
    {"Mid", Mid},
    {"Concatenate", Concatenate},
    {"FindOneOf", FindOneOf},
    {"FindIgnoringCase", FindIgnoringCase},
    {"TrimLeft", TrimLeft},
    {"CRToCRLF", CRToCRLF},
    {"AnsiToMac", AnsiToMac},
    {"MacToAnsi", MacToAnsi},
    {"ListConstruct", ListConstruct},
    {"EnsureSlots", EnsureSlots},
    {"ListAppend", ListAppend},
    {"ListSetAt", ListSetAt},
    {"ListSetCount", ListSetCount},
    {"AppendList", AppendList},
    {"AppendListItself", AppendListItself},
    {"CopyList", CopyList},
    {"AssignList", AssignList},
};

// No operation here makes more allocations than this.
constexpr uint32_t kMostAllocations = 100;

class AllocationFailure : public ::testing::TestWithParam<Scenario> {};

// Runs the scenario with the failure starting at each of its allocations in
// turn.
void FailEachInTurn(const Scenario& scenario, FailingAllocation::Duration duration) {
  RecordedBoxes boxes;
  scenario.run({0, duration}); // once whole, so that lazily made statics are made
  for (uint32_t nth = 1;; ++nth) {
    SCOPED_TRACE(
        "allocation " + std::to_string(nth) +
        (duration == FailingAllocation::kLasting ? " and every one after it fail" : " fails"));
    const uint32_t before = KrOutstandingBlocks();
    const bool reached = scenario.run({nth, duration});
    EXPECT_EQ(KrOutstandingBlocks(), before) << "blocks left over";
    // The one report a failed allocation makes: a buffer that could not
    // shrink.
    for (const std::string& text : boxes.Take()) {
      EXPECT_NE(text.find("ASSERT(ReallocBuffer(fLength + 2)) failed"), std::string::npos) << text;
    }
    if (!reached) {
      break;
    }
    ASSERT_LT(nth, kMostAllocations);
  }
}

TEST_P(AllocationFailure, EachAllocationFailsInTurn) {
  FailEachInTurn(GetParam(), FailingAllocation::kOnce);
}

TEST_P(AllocationFailure, FromEachAllocationOnEveryOneFails) {
  FailEachInTurn(GetParam(), FailingAllocation::kLasting);
}

INSTANTIATE_TEST_SUITE_P(Operations, AllocationFailure, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
