// Tests of the host's memory handles.
#include "hostsim/model/HandleTable.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

TEST(HandleTable, AHandleReachesItsBlockUntilDisposedAndIsKnownAfterwards) {
  HandleTable handles;
  const MemHandle h = handles.New(12, 3);
  ASSERT_NE(h, nullptr);
  ASSERT_NE(*h, nullptr);
  EXPECT_EQ(static_cast<unsigned char*>(*h)[11], HandleTable::kFreshByte);
  int32_t size = 0;
  EXPECT_EQ(handles.Size(h, &size), HandleUse::kOk);
  EXPECT_EQ(size, 12);
  EXPECT_EQ(handles.Id(h), 1);
  EXPECT_EQ(handles.Dispose(h), HandleUse::kOk);
  EXPECT_FALSE(handles.IsLive(h));
  EXPECT_EQ(handles.Dispose(h), HandleUse::kDisposed);
  EXPECT_EQ(handles.Lock(h, true), HandleUse::kDisposed);
  EXPECT_EQ(handles.Size(h, &size), HandleUse::kDisposed);
  EXPECT_EQ(handles.Id(h), 1);
}

TEST(HandleTable, HandlesItNeverGaveOutAreUnknown) {
  HandleTable handles;
  void* master = nullptr;
  EXPECT_EQ(handles.Dispose(&master), HandleUse::kUnknown);
  EXPECT_EQ(handles.Dispose(nullptr), HandleUse::kUnknown);
  EXPECT_EQ(handles.Lock(&master, true), HandleUse::kUnknown);
  EXPECT_EQ(handles.Id(&master), 0);
}

TEST(HandleTable, SizesZeroAndNegative) {
  HandleTable handles;
  const MemHandle empty = handles.New(0, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_NE(*empty, nullptr);
  EXPECT_EQ(handles.New(-1, 0), nullptr);
  EXPECT_EQ(handles.Live().size(), 1u);
}

TEST(HandleTable, LocksAreCountedAndAnUnlockNeedsALock) {
  HandleTable handles;
  const MemHandle h = handles.New(4, 0);
  EXPECT_EQ(handles.Lock(h, false), HandleUse::kNotLocked);
  EXPECT_EQ(handles.Lock(h, true), HandleUse::kOk);
  EXPECT_EQ(handles.Lock(h, true), HandleUse::kOk);
  EXPECT_EQ(handles.Lock(h, false), HandleUse::kOk);
  EXPECT_EQ(handles.Lock(h, false), HandleUse::kOk);
  EXPECT_EQ(handles.Lock(h, false), HandleUse::kNotLocked);
}

TEST(HandleTable, UnlockedBlocksMoveWithTheirDataAndLockedOnesStay) {
  HandleTable handles;
  const MemHandle moving = handles.New(8, 0);
  const MemHandle pinned = handles.New(8, 0);
  std::memcpy(*moving, "abcdefg", 8);
  std::memcpy(*pinned, "1234567", 8);
  handles.Lock(pinned, true);
  const void* movingBefore = *moving;
  const void* pinnedBefore = *pinned;
  handles.MoveUnlockedBlocks();
  EXPECT_NE(*moving, movingBefore);
  EXPECT_EQ(*pinned, pinnedBefore);
  EXPECT_STREQ(static_cast<const char*>(*moving), "abcdefg");
  EXPECT_STREQ(static_cast<const char*>(*pinned), "1234567");
}

TEST(HandleTable, LiveListsTheHandlesNeverDisposedOldestFirst) {
  HandleTable handles;
  const MemHandle a = handles.New(1, 4);
  handles.New(2, 5);
  handles.New(3, 6);
  handles.Dispose(a);
  const auto live = handles.Live();
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0].id, 2);
  EXPECT_EQ(live[0].size, 2);
  EXPECT_EQ(live[0].line, 5);
  EXPECT_EQ(live[1].id, 3);
}

} // namespace
