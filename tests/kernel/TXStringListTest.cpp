// Tests of TXStringList: slots made in blocks, storing, removing and reusing
// the slot strings, finding ignoring case, copies that own their strings,
// the index check, sizes that would wrap, and allocations failing.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DebugHarness.h"
#include "FailingAllocation.h"
#include "PascalText.h"
#include "kernel/BnString.X.h"

namespace {

using platform::BoxAnswer;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The list's strings, read without the index check.
std::vector<std::string> Strings(const TXStringList& list) {
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    const TXString& s = list.GetAt(i);
    // Built from pointer and length, so a stored length that disagrees with the text shows up in
    // the comparison.
    texts.emplace_back(s.GetCString(), s.GetLength());
  }
  return texts;
}

// The addresses of the list's string objects.
std::vector<const TXString*> Objects(const TXStringList& list) {
  std::vector<const TXString*> objects;
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    // Equal addresses in two such lists mean that the same string object is still in use, not an
    // equal copy. The pointers are good only while the list lives.
    objects.push_back(&list.GetAt(i));
  }
  return objects;
}

// Starts without slots, so they arrive in whole blocks as the texts are appended. With the default
// block of 4, four texts fill the slots exactly and the next one forces growth, which many tests
// below rely on.
TXStringList ListOf(std::initializer_list<const char*> texts, uint32_t blockSize = 4) {
  TXStringList list(0, blockSize);
  for (const char* text : texts) {
    list.Append(text);
  }
  return list;
}

// ---------------------------------------------------------------------------
// Slots

TEST(TXStringListSlots, BlocksAreMadeWhenNeeded) {
  struct Case {
    uint32_t initial, block, appends, slots;
  } const cases[] = {
      {0, 10, 0, 0},                // no array until the first store
      {0, 10, 1, 10},               // the first store makes a whole block
      {5, 4, 0, 8},                 // room for 5: two blocks at once
      {8, 4, 0, 8},   {0, 4, 5, 8}, // the fifth string needs the second block
      {0, 0, 3, 3},                 // a block size of 0 is taken as 1
  };
  for (const Case& c : cases) {
    TXStringList list(c.initial, c.block);
    for (uint32_t i = 0; i < c.appends; ++i) {
      EXPECT_TRUE(list.Append("x"));
    }
    // Slots made in advance are not strings: {8, 4, 0} has eight slots and a count of 0.
    EXPECT_EQ(list.GetCount(), c.appends);
    EXPECT_EQ(list.GetSlotCount(), c.slots) << c.initial << ", " << c.block << ", " << c.appends;
  }
}

TEST(TXStringListSlots, EachSlotHoldsAnEmptyDefaultString) {
  TXStringList list(0, 10);
  list.Append("a");
  // Raising the count makes indexes 1 to 9 valid for GetAt, so the untouched slots can be
  // inspected without a report.
  ASSERT_TRUE(list.SetCount(10)); // within the slots: no growth
  EXPECT_EQ(list.GetSlotCount(), 10u);
  for (uint32_t i = 1; i < 10; ++i) {
    EXPECT_STREQ(list.GetAt(i).GetCString(), "") << i;
    EXPECT_EQ(list.GetAt(i).GetBufferSize(), 32u) << i;
  }
}

TEST(TXStringListSlots, GrowingKeepsTheStringObjects) {
  TXStringList list = ListOf({"a", "b", "c", "d"});
  const std::vector<const TXString*> before = Objects(list);
  list.Append("e");
  EXPECT_EQ(list.GetSlotCount(), 8u);
  const std::vector<const TXString*> after = Objects(list);
  // Growth may replace the array of slots but not the strings in it, so a reference taken with
  // GetAt before the growth still names the same string.
  EXPECT_EQ(std::vector<const TXString*>(after.begin(), after.begin() + 4), before);
  EXPECT_THAT(Strings(list), ElementsAreArray({"a", "b", "c", "d", "e"}));
}

// ---------------------------------------------------------------------------
// Storing

TEST(TXStringListStore, SetAtPastTheEndFillsWithEmptyStrings) {
  TXStringList list(0, 4);
  // Index 6 needs seven slots, which blocks of 4 round up to eight; the six strings before it
  // count as stored and are empty.
  list.SetAt(6, "x");
  EXPECT_EQ(list.GetSlotCount(), 8u);
  EXPECT_THAT(Strings(list), ElementsAreArray({"", "", "", "", "", "", "x"}));
  list.SetAt(1, PascalText("p").get());
  list.SetAt(2, TXString("t"));
  EXPECT_THAT(Strings(list), ElementsAreArray({"", "p", "t", "", "", "", "x"}));
}

TEST(TXStringListStore, StoringAssignsIntoTheSlotString) {
  TXStringList list(0, 4);
  list.Append(TXString(TDebugObject("Slot", 0x1000, 0, false), "a"));
  const TXString* slot = &list.GetAt(0);
  list.SetAt(0, "a longer text than a default buffer holds");
  EXPECT_EQ(&list.GetAt(0), slot);
  EXPECT_STREQ(list.GetAt(0).Name(), "Unnamed") << "the slot's base, not the value's";
  // The text's 41 characters and its NUL need 42 bytes, more than the 32 of a default string; the
  // buffer grows to 48, the next multiple of 16.
  EXPECT_EQ(list.GetAt(0).GetBufferSize(), 48u);
}

TEST(TXStringListStore, SetCountShortensOrAddsEmptyStrings) {
  TXStringList list = ListOf({"a", "b", "c", "d"});
  EXPECT_TRUE(list.SetCount(2));
  EXPECT_THAT(Strings(list), ElementsAreArray({"a", "b"}));
  // The slots that held "c" and "d" come back into use here and must read as empty, not show their
  // old texts.
  EXPECT_TRUE(list.SetCount(6));
  EXPECT_THAT(Strings(list), ElementsAreArray({"a", "b", "", "", "", ""}));
  EXPECT_TRUE(list.SetCount(6));
  EXPECT_EQ(list.GetCount(), 6u);
}

TEST(TXStringListStore, AppendingAListAppendsItsStringsInOrder) {
  TXStringList list = ListOf({"a", "b"});
  const TXStringList other = ListOf({"c", "d", "e"});
  EXPECT_TRUE(list.AppendList(other));
  EXPECT_THAT(Strings(list), ElementsAreArray({"a", "b", "c", "d", "e"}));
  // The list grows while it is being read, so the number of strings to append must be fixed
  // beforehand; a loop up to the current count would never catch up with it.
  EXPECT_TRUE(list.AppendList(list)); // itself: each string once
  EXPECT_THAT(Strings(list), ElementsAreArray({"a", "b", "c", "d", "e", "a", "b", "c", "d", "e"}));
}

// ---------------------------------------------------------------------------
// Removing

TEST(TXStringListRemove, TheRestMovesDownAndTheClearedObjectsFollowIt) {
  struct Case {
    uint32_t index, count;
    std::vector<std::string> left;
  } const cases[] = {
      {1, 2, {"a", "d"}},
      {3, 5, {"a", "b", "c"}},
      {4, 1, {"a", "b", "c", "d"}},
      {0, 0, {"a", "b", "c", "d"}},
      {0, UINT32_MAX, {}},
      {1, UINT32_MAX, {"a"}},
      {UINT32_MAX, 1, {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    TXStringList list = ListOf({"a", "b", "c", "d"});
    // The count is cut to what follows the index: {3, 5} removes only "d". For {1, UINT32_MAX} the
    // sum of index and count would wrap to 0, so the end cannot be found by plain addition.
    list.RemoveAt(c.index, c.count);
    EXPECT_EQ(Strings(list), c.left) << c.index << ", " << c.count;
    EXPECT_EQ(list.GetSlotCount(), 4u);
  }
}

TEST(TXStringListRemove, RemovedObjectsAreReused) {
  TXStringList list = ListOf({"a", "b", "c", "d"});
  const std::vector<const TXString*> before = Objects(list);
  list.RemoveAt(1, 2);
  list.Append("e");
  EXPECT_THAT(Strings(list), ElementsAreArray({"a", "d", "e"}));
  EXPECT_EQ(&list.GetAt(2), before[2]) << "the slot after d holds c's object";

  TXStringList again = ListOf({"a", "b", "c", "d"});
  const std::vector<const TXString*> was = Objects(again);
  again.RemoveAt(1, 2);
  ASSERT_TRUE(again.SetCount(4)); // shows the slots after the strings
  // As if removed one at a time: b went to the last slot, then c before it.
  const std::vector<const TXString*> after = Objects(again);
  // Written as texts, the slots go from a b c d to a c d b and then to a d c b.
  EXPECT_EQ(after, (std::vector<const TXString*>{was[0], was[3], was[2], was[1]}));
  for (uint32_t i = 2; i < 4; ++i) {
    EXPECT_STREQ(after[i]->GetCString(), "");
    // A slot never used has a 32-byte buffer, so the size shows that these are the cleared old
    // strings and not new ones.
    EXPECT_EQ(after[i]->GetBufferSize(), 2u) << "cleared down to 2 bytes";
  }
}

// ---------------------------------------------------------------------------
// Finding

TEST(TXStringListFind, TheFirstEqualStringIgnoringCase) {
  const TXStringList list = ListOf({"a", "b", "B"});
  struct Case {
    const char* text;
    int32_t index;
    bool found;
  } const cases[] = {{"B", 1, true}, {"a", 0, true}, {"z", 0, false}, {"", 0, false}};
  for (const Case& c : cases) {
    // Primed with the opposite of the expected answer, so the check fails if Find leaves found
    // unwritten.
    bool found = !c.found;
    // A miss returns index 0 as well: "a" gives 0 and true, "z" gives 0 and false. Only found
    // tells them apart.
    EXPECT_EQ(list.Find(c.text, found), c.index) << c.text;
    EXPECT_EQ(found, c.found) << c.text;
  }
  bool found = false;
  EXPECT_EQ(ListOf({"a", ""}).Find(nullptr, found), 1) << "null is found as empty";
  EXPECT_TRUE(found);
}

// ---------------------------------------------------------------------------
// Copies

TEST(TXStringListCopy, ACopyOwnsItsOwnStrings) {
  const TXStringList original = ListOf({"a", "b", "c", "d", "e"}, 3);
  TXStringList copy(original);
  EXPECT_EQ(Strings(copy), Strings(original));
  // Five strings in blocks of 3 take six slots; blocks of 4 would have made eight.
  EXPECT_EQ(copy.GetSlotCount(), 6u) << "the other's block size";
  for (uint32_t i = 0; i < original.GetCount(); ++i) {
    EXPECT_NE(&copy.GetAt(i), &original.GetAt(i));
    // The character buffers must differ too; separate objects sharing one buffer would let the
    // changes below reach the original.
    EXPECT_NE(copy.GetAt(i).GetCString(), original.GetAt(i).GetCString());
  }
  copy.GetAt(0).Append("x");
  copy.SetAt(1, "y");
  EXPECT_THAT(Strings(original), ElementsAreArray({"a", "b", "c", "d", "e"}));
}

TEST(TXStringListCopy, AssignmentCopiesIntoTheListsOwnSlots) {
  TXStringList list = ListOf({"1", "2", "3", "4", "5", "6"});
  const std::vector<const TXString*> objects = Objects(list);
  const TXStringList other = ListOf({"a", "b"}, 1);
  list = other;
  EXPECT_THAT(Strings(list), ElementsAreArray({"a", "b"}));
  // The eight slots come from the list's own six strings in blocks of 4. Assignment neither
  // shrinks them to other's two nor gives them up.
  EXPECT_EQ(list.GetSlotCount(), 8u);
  for (const TXString* s : Objects(list)) {
    // Only membership is tested, not position, because clearing a list may reorder its string
    // objects.
    EXPECT_THAT(objects, ::testing::Contains(s)) << "one of the list's own objects";
  }
  EXPECT_NE(&list.GetAt(0), &other.GetAt(0));
  list.GetAt(0).Append("x");
  EXPECT_THAT(Strings(other), ElementsAreArray({"a", "b"}));
  const TXStringList& same = list;
  // Self-assignment: emptying the list before copying from it would lose both strings.
  list = same;
  EXPECT_THAT(Strings(list), ElementsAreArray({"ax", "b"}));
  list = TXStringList(0, 4);
  EXPECT_EQ(list.GetCount(), 0u);
}

// ---------------------------------------------------------------------------
// The index check

TEST(TXStringListGetAt, AnIndexPastTheCountIsReported) {
  // One answer for each of the three reported calls: GetAt(2), GetAt(4) and GetAt(0) on the empty
  // list. The calls with an index below the count must not use any.
  DebugHarness harness{BoxAnswer::kIgnore, BoxAnswer::kIgnore, BoxAnswer::kIgnore};
  TXStringList list = ListOf({"a", "b"});
  TXString& slot = list.GetAt(2); // within the slots: the slot's empty string
  EXPECT_STREQ(slot.GetCString(), "");
  ASSERT_TRUE(list.SetCount(3));
  // The slot handed out early is the one that becomes string 2 once the count covers it, and this
  // time the index passes the check.
  EXPECT_EQ(&slot, &list.GetAt(2));
  list.SetCount(2);

  TXString& spare = list.GetAt(4); // beyond the slots: an empty spare
  EXPECT_STREQ(spare.GetCString(), "");
  // Text written into a spare must reach neither the list's strings nor the next caller given one,
  // here through a different list.
  spare = "written by a caller";
  const TXStringList empty(0, 4);
  EXPECT_STREQ(empty.GetAt(0).GetCString(), "") << "empty each time it is handed out";
  EXPECT_THAT(Strings(list), ElementsAreArray({"a", "b"}));

  ASSERT_EQ(harness.Boxes().Shown().size(), 3u);
  for (const auto& box : harness.Boxes().Shown()) {
    EXPECT_THAT(box.text, HasSubstr("include/kernel/BnString.X.h("));
    EXPECT_THAT(box.text, HasSubstr("DEBUGSTOP ASSERT(nIndex < fNumStringsStored) failed!"));
  }
}

// ---------------------------------------------------------------------------
// Sizes that would wrap

TEST(TXStringListWrap, CountsPast32BitsAreRefused) {
  TXStringList list = ListOf({"a"}, 16);
  list.SetAt(UINT32_MAX, "x");                // nIndex + 1 would be 0
  // In blocks of 16, rounding UINT32_MAX up gives 2^32, which is 0 in 32 bits; taken as the size,
  // it would look as if no growth were needed.
  EXPECT_FALSE(list.EnsureSlots(UINT32_MAX)); // rounding up would pass 32 bits
  EXPECT_FALSE(list.SetCount(UINT32_MAX));
  EXPECT_THAT(Strings(list), ElementsAreArray({"a"}));
  EXPECT_EQ(list.GetSlotCount(), 16u);
}

// ---------------------------------------------------------------------------
// Allocations failing

TEST(TXStringListNoBlock, AFailedGrowthKeepsTheSlotsMadeSoFar) {
  // The allocations of growing by one block of 4: the array, then per slot
  // the string object and its buffer.
  struct Case {
    uint32_t failing;
    bool result;
    uint32_t slots;
  } const cases[] = {
      {1, false, 4}, // the array
      {2, false, 4}, // the first new string
      {3, true, 8},  // its buffer: a string without one is still a slot
      {6, false, 6}, // the third new string
  };
  for (const Case& c : cases) {
    TXStringList list = ListOf({"a", "b", "c", "d"});
    {
      // Counting for {6, false, 6}: 1 is the array, 2 and 3 the first new string and its buffer, 4
      // and 5 the second, 6 the third string. Two slots were finished by then, so 4 + 2 = 6
      // remain.
      FailingAllocation failing(c.failing);
      EXPECT_EQ(list.Append("e"), c.result) << c.failing;
      EXPECT_TRUE(failing.Used());
    }
    EXPECT_EQ(list.GetSlotCount(), c.slots) << c.failing;
    EXPECT_EQ(list.GetCount(), c.result ? 5u : 4u) << c.failing;
    // The failure strikes once, so this append can make the slots that are still lacking; the list
    // must not have been left in a state that prevents it.
    EXPECT_TRUE(list.Append("f")) << "the list goes on";
    EXPECT_EQ(list.GetAt(list.GetCount() - 1).GetLength(), 1u);
  }
}

TEST(TXStringListNoBlock, EveryStoreFailsSafely) {
  // With a block size of 1 the only slot is taken, so each store below has to grow the list, and
  // the first allocation, the one that fails, belongs to that growth.
  TXStringList list = ListOf({"a"}, 1);
  const TXStringList other = ListOf({"x", "y"});
  {
    FailingAllocation failing(1);
    list.SetAt(3, "d");
  }
  {
    FailingAllocation failing(1);
    EXPECT_FALSE(list.SetCount(5));
  }
  {
    FailingAllocation failing(1);
    EXPECT_FALSE(list.AppendList(other));
  }
  {
    FailingAllocation failing(1);
    // Slots for both strings must be secured before the old string is cleared; the other order
    // would lose "a" when the growth fails.
    list = other; // no slots for them: the list stays
  }
  EXPECT_THAT(Strings(list), ElementsAreArray({"a"}));
  {
    FailingAllocation failing(1);
    // The copy's first array fails; appending gets one.
    EXPECT_EQ(Strings(TXStringList(other)), Strings(other));
  }
}

} // namespace
