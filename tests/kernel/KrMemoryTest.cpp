// Tests of the library's heap and its failure hook.
#include <cstring>

#include <gtest/gtest.h>

#include "FailingAllocation.h"
#include "kernel/KrMemory.h"

namespace {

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
    EXPECT_EQ(KrReallocate(block, 600), nullptr);
  }
  EXPECT_STREQ(block, "hello") << "the old block is intact and still owned";
  block = static_cast<char*>(KrReallocate(block, 600));
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block, "hello");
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
  KrFailAllocation(1);
  EXPECT_TRUE(KrAllocationFailurePending());
  KrFailAllocation(0);
  EXPECT_FALSE(KrAllocationFailurePending());
  void* block = KrAllocate(4);
  EXPECT_NE(block, nullptr);
  KrFree(block);
}

TEST(KrMemory, CountsTheBlocksNotReleased) {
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
  KrFree(nullptr);
  EXPECT_EQ(KrOutstandingBlocks(), before);
}

} // namespace
