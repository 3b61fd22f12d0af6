// Tests that hostsim reads and writes rectangles in the layout the support
// library's WorldRect has.
#include "hostsim/model/HostRect.h"

#include <gtest/gtest.h>

namespace {

TEST(HostRect, ReadsAndWritesTheLayoutOfWorldRect) {
  const WorldRect rect(1, 4, 3, 2); // left, top, right, bottom
  const RectValues values = ReadRect(rect);
  EXPECT_EQ(values.left, 1);
  EXPECT_EQ(values.top, 4);
  EXPECT_EQ(values.right, 3);
  EXPECT_EQ(values.bottom, 2);
  WorldRect written;
  WriteRect(&written, RectValues{10, -5, 0, 20});
  EXPECT_EQ(written.Left(), -5);
  EXPECT_EQ(written.Top(), 10);
  EXPECT_EQ(written.Right(), 20);
  EXPECT_EQ(written.Bottom(), 0);
  EXPECT_TRUE(ReadRect(kEmptyWorldRect).IsEmpty());
  EXPECT_FALSE(values.IsEmpty());
}

} // namespace
