// Tests of the library's heap and its failure hook.
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "FailingAllocation.h"
#include "kernel/KrMemory.h"
#include "platform/Platform.h"

namespace {

// Drives the heap functions with failures placed at a chosen allocation. A FailingAllocation arms
// the failure for one scope, Used() tells whether it has struck, and the results are mostly judged
// after the scope has ended. Blocks that were obtained are freed before a test returns, which
// keeps the process-wide count of outstanding blocks balanced.
TEST(KrMemory, TheNthAllocationFailsOnce) {
  void* blocks[4] = {};
  {
    FailingAllocation failing(3);
    blocks[0] = KrAllocate(8);
    blocks[1] = KrReallocate(nullptr, 8); // reallocations count too
    EXPECT_FALSE(failing.Used());
    blocks[2] = KrAllocate(8);
    EXPECT_TRUE(failing.Used());
    blocks[3] = KrAllocate(8);
  }
  EXPECT_NE(blocks[0], nullptr);
  EXPECT_NE(blocks[1], nullptr);
  EXPECT_EQ(blocks[2], nullptr);
  EXPECT_NE(blocks[3], nullptr) << "only the one allocation fails";
  for (void* block : blocks) {
    KrFree(block);
  }
}

TEST(KrMemory, FromTheNthAllocationOnEveryOneFails) {
  void* blocks[4] = {};
  {
    FailingAllocation failing(2, FailingAllocation::kLasting);
    blocks[0] = KrAllocate(8);
    EXPECT_FALSE(failing.Used());
    blocks[1] = KrAllocate(8);
    EXPECT_TRUE(failing.Used());
    blocks[2] = KrReallocate(nullptr, 8);
    blocks[3] = KrAllocate(8);
  }
  EXPECT_NE(blocks[0], nullptr);
  EXPECT_EQ(blocks[1], nullptr);
  EXPECT_EQ(blocks[2], nullptr);
  EXPECT_EQ(blocks[3], nullptr) << "every allocation from the second on fails";
  void* after = KrAllocate(8);
  EXPECT_NE(after, nullptr) << "disarmed with the failing allocation";
  KrFree(after);
  KrFree(blocks[0]);
}

TEST(KrMemory, AFailedReallocationKeepsTheBlock) {
  auto* block = static_cast<char*>(KrAllocate(6));
  ASSERT_NE(block, nullptr);
  std::memcpy(block, "hello", 6);
  {
    FailingAllocation failing(1);
    // The null result is not assigned to block: that would lose the only pointer to memory the
    // test still owns.
    EXPECT_EQ(KrReallocate(block, 600), nullptr);
  }
  EXPECT_STREQ(block, "hello") << "the old block is intact and still owned";
  block = static_cast<char*>(KrReallocate(block, 600));
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block, "hello");
  KrFree(block);
}

// A block's room: the size asked for, rounded up to 16 bytes up to 128 and
// above that to steps of half the power of two below it. Allocated
// or reallocated, a block holds it (and what the C library's own rounding
// adds, under 16 bytes).
TEST(KrMemory, ABlockHoldsTheRoomOfItsSize) {
  struct Case {
    size_t size;
    size_t room;
  };
  const Case cases[] = {{1, 16},    {100, 112},   {128, 128},   {129, 192},  {256, 256},
                        {257, 384}, {1040, 1536}, {3001, 3072}, {4097, 6144}};
  for (const Case& c : cases) {
    EXPECT_EQ(KrRoom(c.size), c.room) << c.size;
    void* blocks[] = {KrAllocate(c.size), KrReallocate(nullptr, c.size)};
    for (void* block : blocks) {
      ASSERT_NE(block, nullptr);
      EXPECT_GE(platform::HeapBlockSize(block), c.room) << c.size;
      EXPECT_LT(platform::HeapBlockSize(block), c.room + 16) << c.size;
      KrFree(block);
    }
  }
}

// What its owner may grow into without reallocating: a block that holds the
// size but not its room is moved to one that does.
TEST(KrMemory, ABlockThatLacksTheRoomOfItsNewSizeGetsIt) {
  void* block = KrAllocate(1024); // holds 1024, and perhaps a few bytes more
  ASSERT_NE(block, nullptr);
  block = KrReallocate(block, 1030);
  ASSERT_NE(block, nullptr);
  EXPECT_GE(platform::HeapBlockSize(block), KrRoom(1030));
  KrFree(block);
}

// Reallocates block to size, which it holds where it is; the block after.
char* Regrown(char* block, size_t size) {
  auto* grown = static_cast<char*>(KrReallocate(block, size));
  EXPECT_EQ(grown, block) << size;
  return grown != nullptr ? grown : block;
}

TEST(KrMemory, ABlockGrowingWithinItsRoomStaysWhereItIs) {
  auto* block = static_cast<char*>(KrAllocate(1024));
  ASSERT_NE(block, nullptr);
  std::memset(block, 'a', 1024);
  block = static_cast<char*>(KrReallocate(block, 1040));
  ASSERT_NE(block, nullptr);
  for (size_t size = 1056; size <= 1536; size += 16) {
    block = Regrown(block, size);
  }
  EXPECT_EQ(std::count(block, block + 1024, 'a'), 1024) << "the text is kept";
  block = static_cast<char*>(KrReallocate(block, 300001)); // from the system's pages
  ASSERT_NE(block, nullptr);
  block = Regrown(block, 393216);
  {
    FailingAllocation failing(1);
    EXPECT_EQ(KrReallocate(block, 320000), nullptr) << "the failure hook reaches it all the same";
  }
  KrFree(block);
}

TEST(KrMemory, AShrinkingBlockGivesBackWhatIsBeyondItsRoom) {
  auto* block = static_cast<char*>(KrAllocate(3000));
  ASSERT_NE(block, nullptr);
  std::memcpy(block, "kept", 5);
  block = static_cast<char*>(KrReallocate(block, 50));
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block, "kept");
  EXPECT_LT(platform::HeapBlockSize(block), 64 + 16);
  KrFree(block);
}

TEST(KrMemory, SizeZeroStillGivesABlock) {
  void* block = KrAllocate(0);
  EXPECT_NE(block, nullptr) << "null means failure only";
  block = KrReallocate(block, 0);
  EXPECT_NE(block, nullptr);
  KrFree(block);
  KrFree(nullptr);
}

TEST(KrMemory, DisarmingCancelsTheFailure) {
  // Armed by hand, without a scope object, so the test must disarm it itself; otherwise
  // KrAllocate(4) below would be the one to fail.
  KrFailAllocation(1);
  EXPECT_TRUE(KrAllocationFailurePending());
  KrFailAllocation(0);
  EXPECT_FALSE(KrAllocationFailurePending());
  void* block = KrAllocate(4);
  EXPECT_NE(block, nullptr);
  KrFree(block);
}

TEST(KrMemory, CountsTheBlocksNotReleased) {
  // Counts are compared with this starting value, so blocks held elsewhere in the process do not
  // matter.
  const uint32_t before = KrOutstandingBlocks();
  void* a = KrAllocate(8);
  void* b = KrReallocate(nullptr, 8); // a new block
  EXPECT_EQ(KrOutstandingBlocks(), before + 2);
  b = KrReallocate(b, 64); // the same block, moved or not
  EXPECT_EQ(KrOutstandingBlocks(), before + 2);
  {
    FailingAllocation failing(1);
    EXPECT_EQ(KrAllocate(8), nullptr);
  }
  EXPECT_EQ(KrOutstandingBlocks(), before + 2) << "a block not obtained is not counted";
  KrFree(a);
  KrFree(b);
  // Freeing null must not count as a release, or the total would end at before - 1.
  KrFree(nullptr);
  EXPECT_EQ(KrOutstandingBlocks(), before);
}

} // namespace
