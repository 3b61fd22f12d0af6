// Tests of the tool's event entry.
#include "tool/ToolEntry.h"

#include <gtest/gtest.h>

#include "host/BnGlue.h"

namespace {

HostRoutine BN_CDECL OfferNothing(uint32_t) {
  return nullptr;
}

TEST(ToolEntry, EveryActionRestoresGCBP) {
  // Both slots hold the same function, but their addresses differ, so comparing pointers tells the
  // outer slot from the event's.
  const HostDispatcher outerSlot = &OfferNothing;
  const HostDispatcher eventSlot = &OfferNothing;
  for (const int32_t action : {-1, 0, 1, 2, 3, 5, 103, 105, 106, 1000}) {
    gCBP = &outerSlot;
    MemHandle userData = nullptr;
    ToolMain(action, 0, 0, &userData, &eventSlot);
    EXPECT_EQ(gCBP, &outerSlot) << "action " << action;
  }
  // outerSlot dies with this test, so the global must not keep its address.
  gCBP = nullptr;
}

} // namespace
