// Tests of the host's memory handles.
#include "hostsim/model/HandleTable.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

#if !defined(_WIN32)
// While it lives, the process may map only this many bytes more than it has
// mapped: the memory a host runs out of. (Windows: a 32-bit process has no
// room for a block of 2 GiB anyway.)
class AddressSpaceLimit {
public:
  explicit AddressSpaceLimit(uint64_t more) {
    // The old limits are kept whole so that the destructor can put them back.
    getrlimit(RLIMIT_AS, &fBefore);
    uint64_t pages = 0;
    // The first number in statm is the total size of the process in pages, so it is multiplied by
    // the page size below.
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit = fBefore;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the soft limit
    // again without special rights.
    limit.rlim_cur = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) + more;
    setrlimit(RLIMIT_AS, &limit);
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &fBefore); }
  // A copy would restore the old limit when it died, while the original was still meant to hold it
  // down.
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
  rlimit fBefore{};
};
#endif

TEST(HandleTable, AHandleReachesItsBlockUntilDisposedAndIsKnownAfterwards) {
  HandleTable handles;
  const MemHandle h = handles.New(12, 3);
  ASSERT_NE(h, nullptr);
  ASSERT_NE(*h, nullptr);
  // Byte 11 is the last of the 12, so the filling of a new block reaches its end.
  EXPECT_EQ(static_cast<unsigned char*>(*h)[11], HandleTable::kFreshByte);
  int32_t size = 0;
  EXPECT_EQ(handles.Size(h, &size), HandleUse::kOk);
  EXPECT_EQ(size, 12);
  EXPECT_EQ(handles.Id(h), 1);
  EXPECT_EQ(handles.Dispose(h), HandleUse::kOk);
  EXPECT_FALSE(handles.IsLive(h));
  // A disposed handle is told apart from one that was never given out, and it keeps its id, so a
  // late use can still be reported by number.
  EXPECT_EQ(handles.Dispose(h), HandleUse::kDisposed);
  EXPECT_EQ(handles.Lock(h, true), HandleUse::kDisposed);
  EXPECT_EQ(handles.Size(h, &size), HandleUse::kDisposed);
  EXPECT_EQ(handles.Id(h), 1);
}

// A block the host cannot have is no handle, and a block with nowhere to
// move to stays where it is: the host goes on.
TEST(HandleTable, ABlockTheHostCannotHaveGivesNoHandle) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator ends the process where malloc gives null";
#else
  HandleTable handles;
  // The block is 64 MiB while the limit below leaves room for 32 MiB more, so a second copy of it
  // does not fit.
  const MemHandle kept = handles.New(64 << 20, 1);
  ASSERT_NE(kept, nullptr);
  static_cast<unsigned char*>(*kept)[0] = 7;
  {
#if !defined(_WIN32)
    const AddressSpaceLimit limit(32 << 20);
#endif
    EXPECT_EQ(handles.New(INT32_MAX, 2), nullptr);
    // Moving needs a new block beside the old one. When there is none, the old block has to stay
    // with its data, which the marker byte 7 shows afterwards.
    handles.MoveUnlockedBlocks();
  }
  EXPECT_TRUE(handles.IsLive(kept));
  EXPECT_EQ(static_cast<unsigned char*>(*kept)[0], 7);
  EXPECT_EQ(handles.Live().size(), 1u);
#endif
}

TEST(HandleTable, HandlesItNeverGaveOutAreUnknown) {
  HandleTable handles;
  // The address of a local pointer has the type of a handle, but the table never issued it.
  void* master = nullptr;
  EXPECT_EQ(handles.Dispose(&master), HandleUse::kUnknown);
  EXPECT_EQ(handles.Dispose(nullptr), HandleUse::kUnknown);
  EXPECT_EQ(handles.Lock(&master, true), HandleUse::kUnknown);
  // Real ids start at 1, so 0 can mean no such handle.
  EXPECT_EQ(handles.Id(&master), 0);
}

TEST(HandleTable, SizesZeroAndNegative) {
  HandleTable handles;
  const MemHandle empty = handles.New(0, 0);
  ASSERT_NE(empty, nullptr);
  // A size of zero still gives a usable handle with a block behind it, while a negative size gives
  // null and adds nothing to the live list.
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
  // Two locks allow two unlocks; the third finds the count at zero and is refused.
  EXPECT_EQ(handles.Lock(h, false), HandleUse::kNotLocked);
}

TEST(HandleTable, UnlockedBlocksMoveWithTheirDataAndLockedOnesStay) {
  HandleTable handles;
  const MemHandle moving = handles.New(8, 0);
  const MemHandle pinned = handles.New(8, 0);
  // Eight bytes take in the terminating null, so the string comparisons below stay inside the
  // block.
  std::memcpy(*moving, "abcdefg", 8);
  std::memcpy(*pinned, "1234567", 8);
  // Only this lock makes the two blocks differ in how the move treats them.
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
  // The second argument is a line number that the table keeps with the block and gives back in the
  // live list.
  const MemHandle a = handles.New(1, 4);
  handles.New(2, 5);
  handles.New(3, 6);
  handles.Dispose(a);
  const auto live = handles.Live();
  ASSERT_EQ(live.size(), 2u);
  // Ids are not renumbered: with the first handle disposed, the list starts at id 2.
  EXPECT_EQ(live[0].id, 2);
  EXPECT_EQ(live[0].size, 2);
  EXPECT_EQ(live[0].line, 5);
  EXPECT_EQ(live[1].id, 3);
}

} // namespace
