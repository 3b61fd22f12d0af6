// hostsim/model/PluginResources.h
//
// A plug-in's own resources, read the way the host reads them: on Windows
// with the system's resource functions from the DLL; on Linux from the
// compiled resource file (.res) that the plug-in carries in its
// .tapeline.resources section. Only resources with numeric types and names
// are looked up.
//
//   std::string error;
//   auto resources = PluginResources::Open("build/linux/bin/Tapeline.so", &error);
//   auto cursor = resources ? ReadPluginCursor(*resources, 17000) : std::nullopt;
//   cursor->hotX;                               // 15
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The resource types the host reads.
inline constexpr uint16_t kResourceCursor = 1;       // RT_CURSOR
inline constexpr uint16_t kResourceGroupCursor = 12; // RT_GROUP_CURSOR

class PluginResources {
public:
  // The plug-in file's resources, or null with *error saying why (the file
  // cannot be read, or its resource data is malformed). A plug-in without
  // resources has an empty set.
  static std::unique_ptr<PluginResources> Open(const std::string& path, std::string* error);

  // The bytes of resource (type, id), or null when there is none.
  const std::vector<uint8_t>* Find(uint16_t type, uint16_t id) const;

  // Parses a compiled resource file (.res): every entry with a numeric type
  // and name is kept. False, with *error, for malformed data.
  bool ParseResFile(const uint8_t* data, size_t size, std::string* error);

  // Adds one resource (what the system's resource functions found).
  void Add(uint16_t type, uint16_t id, std::vector<uint8_t> bytes);

private:
  struct Entry {
    uint16_t type;
    uint16_t id;
    std::vector<uint8_t> bytes;
  };
  std::vector<Entry> fEntries;
};

// A cursor as the host shows it: width x height pixels, top row first.
struct CursorImage {
  enum Pixel : uint8_t { kTransparent, kBlack, kWhite, kInverted };
  int32_t id = 0;
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<Pixel> pixels; // width * height

  Pixel At(int column, int row) const {
    return pixels[static_cast<size_t>(row) * static_cast<size_t>(width) +
                  static_cast<size_t>(column)];
  }
};

// The monochrome cursor of group cursor resource id (its first image), or
// nothing with *error saying what is missing or malformed.
std::optional<CursorImage> ReadPluginCursor(const PluginResources& resources, int32_t id,
                                            std::string* error);
