// Tests of reading a plug-in's resources: the built plug-in's cursors, read
// the host's way, are the cursor drawings; malformed resource data is an
// error, never a read past the data.
#include "hostsim/model/PluginResources.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Drawing(const std::string& name) {
  std::ifstream in(std::string(TAPELINE_CURSOR_DIR) + "/" + name);
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("# ", 0) != 0) {
      rows.push_back(line);
    }
  }
  return rows;
}

std::vector<std::string> Rows(const CursorImage& cursor) {
  std::vector<std::string> rows;
  for (int row = 0; row < cursor.height; ++row) {
    std::string text;
    for (int column = 0; column < cursor.width; ++column) {
      text += cursor.At(column, row) == CursorImage::kBlack         ? '#'
              : cursor.At(column, row) == CursorImage::kTransparent ? '.'
                                                                    : '?';
    }
    rows.push_back(text);
  }
  return rows;
}

TEST(PluginResources, TheBuiltPluginCarriesItsCursors) {
  std::string error;
  const auto resources = PluginResources::Open(TAPELINE_PLUGIN, &error);
  ASSERT_NE(resources, nullptr) << error;
  const struct {
    int32_t id;
    const char* drawing;
  } cursors[] = {{17000, "Cursor2D.txt"}, {17001, "Cursor3D.txt"}};
  for (const auto& c : cursors) {
    const auto cursor = ReadPluginCursor(*resources, c.id, &error);
    ASSERT_TRUE(cursor.has_value()) << error;
    EXPECT_EQ(cursor->width, 32);
    EXPECT_EQ(cursor->height, 32);
    EXPECT_EQ(cursor->hotX, 15);
    EXPECT_EQ(cursor->hotY, 15);
    EXPECT_EQ(Rows(*cursor), Drawing(c.drawing)) << c.id;
  }
  EXPECT_FALSE(ReadPluginCursor(*resources, 8, &error).has_value());
  EXPECT_EQ(error, "cursor 8: the plug-in has no such cursor");
}

// A .res file of one numbered entry: header (with the type and name as
// numbers) and data.
std::vector<uint8_t> ResEntry(uint16_t type, uint16_t id, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> bytes;
  const auto u16 = [&](uint32_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  };
  const auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  u32(static_cast<uint32_t>(data.size()));
  u32(32);
  u16(0xFFFF);
  u16(type);
  u16(0xFFFF);
  u16(id);
  u32(0);
  u16(0);
  u16(0);
  u32(0);
  u32(0);
  bytes.insert(bytes.end(), data.begin(), data.end());
  while (bytes.size() % 4 != 0) {
    bytes.push_back(0);
  }
  return bytes;
}

TEST(PluginResources, ParsesEntriesAndRejectsTruncatedOnes) {
  const std::vector<uint8_t> file = ResEntry(12, 7, {1, 2, 3});
  PluginResources resources;
  std::string error;
  ASSERT_TRUE(resources.ParseResFile(file.data(), file.size(), &error)) << error;
  ASSERT_NE(resources.Find(12, 7), nullptr);
  EXPECT_EQ(*resources.Find(12, 7), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(resources.Find(12, 8), nullptr);

  // Every cut of the entry before its padding is malformed, and reads
  // nothing past the cut (ASan watches the copies).
  for (size_t size = 1; size < 32 + 3; ++size) {
    std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(size));
    PluginResources partial;
    EXPECT_FALSE(partial.ParseResFile(cut.data(), cut.size(), &error)) << size;
  }
}

TEST(PluginResources, AMalformedCursorIsAnError) {
  PluginResources resources;
  // A group whose image is missing, then one with a truncated image.
  std::vector<uint8_t> group = {0, 0, 2, 0, 1, 0, 32, 32, 2, 0, 1, 0, 1, 0, 48, 1, 0, 0, 9, 0};
  resources.Add(kResourceGroupCursor, 100, group);
  std::string error;
  EXPECT_FALSE(ReadPluginCursor(resources, 100, &error).has_value());
  EXPECT_EQ(error, "cursor 100: its image is missing");
  resources.Add(kResourceCursor, 9, std::vector<uint8_t>(20, 0));
  EXPECT_FALSE(ReadPluginCursor(resources, 100, &error).has_value());
  EXPECT_EQ(error, "cursor 100: truncated cursor image");
  EXPECT_FALSE(ReadPluginCursor(resources, 70000, &error).has_value());
}

} // namespace
