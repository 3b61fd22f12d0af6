// hostsim/model/PluginResources.cpp: reading a plug-in's resources and its
// cursors. Every offset read from the file is checked against the data it
// points into: a malformed plug-in gives an error, never a read past a
// buffer.
#include "hostsim/model/PluginResources.h"

#include <cstring>
#include <fstream>
#include <iterator>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

// Little-endian reads within [data, data + size).
class Reader {
public:
  Reader(const uint8_t* data, size_t size) : fData(data), fSize(size) {}
  // Testing the offset first keeps the subtraction from wrapping, and no sum is formed that could
  // overflow. With 10 bytes, offset 8 allows a count of 2 but not 3, and offset 10 allows only a
  // count of 0.
  bool Has(size_t offset, size_t count) const { return offset <= fSize && count <= fSize - offset; }
  // The reads do no checking of their own, so a caller must have asked Has for the bytes first.
  // Building the value byte by byte works at any alignment: 0x34, 0x12 gives 0x1234.
  uint16_t U16(size_t offset) const {
    return static_cast<uint16_t>(fData[offset] | (fData[offset + 1] << 8));
  }
  uint32_t U32(size_t offset) const {
    return static_cast<uint32_t>(U16(offset)) | (static_cast<uint32_t>(U16(offset + 2)) << 16);
  }
  uint64_t U64(size_t offset) const {
    return static_cast<uint64_t>(U32(offset)) | (static_cast<uint64_t>(U32(offset + 4)) << 32);
  }
  const uint8_t* At(size_t offset) const { return fData + offset; }
  size_t Size() const { return fSize; }

private:
  const uint8_t* fData;
  size_t fSize;
};

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
constexpr size_t Align4(size_t n) {
  return (n + 3) & ~size_t{3};
}

#if defined(_WIN32)

// Keeps one numbered resource that the system enumerates.
BOOL CALLBACK AddResource(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR context) {
  // A numeric type or name arrives as a number inside the pointer itself. Entries named by text
  // are passed over, since Add takes 16-bit numbers; returning TRUE keeps the enumeration going.
  if (!IS_INTRESOURCE(name) || !IS_INTRESOURCE(type)) {
    return TRUE;
  }
  HRSRC info = FindResourceA(module, name, type);
  HGLOBAL loaded = info != nullptr ? LoadResource(module, info) : nullptr;
  const auto* bytes =
      loaded != nullptr ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
  // The bytes belong to the module, which Open frees after the enumeration, so they are copied
  // here.
  if (bytes != nullptr) {
    reinterpret_cast<PluginResources*>(context)->Add(
        static_cast<uint16_t>(reinterpret_cast<uintptr_t>(type)),
        static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name)),
        std::vector<uint8_t>(bytes, bytes + SizeofResource(module, info)));
  }
  return TRUE;
}

#else

constexpr char kResourceSection[] = ".tapeline.resources";

// The contents of the named section of an ELF file, or nothing.
bool FindElfSection(const std::vector<uint8_t>& file, const char* name, size_t* offset,
                    size_t* size, std::string* error) {
  const Reader r(file.data(), file.size());
  // The 16 bytes cover the class and byte-order marks read below. The literal is split because E
  // is a hex digit and would otherwise become part of the \x escape.
  if (!r.Has(0, 16) || std::memcmp(file.data(),
                                   "\x7f"
                                   "ELF",
                                   4) != 0) {
    *error = "not an ELF file";
    return false;
  }
  const bool is64 = file[4] == 2;
  if (file[5] != 1) {
    *error = "not a little-endian ELF file";
    return false;
  }
  const size_t headerSize = is64 ? 64 : 52;
  if (!r.Has(0, headerSize)) {
    *error = "truncated ELF header";
    return false;
  }
  // Both classes hold the same four fields at different offsets: where the section table lies, its
  // entry size, its entry count, and the index of the section that holds the names.
  const uint64_t sectionTable = is64 ? r.U64(40) : r.U32(32);
  const uint16_t entrySize = r.U16(is64 ? 58 : 46);
  const uint16_t count = r.U16(is64 ? 60 : 48);
  const uint16_t namesIndex = r.U16(is64 ? 62 : 50);
  const size_t minimumEntry = is64 ? 64 : 40;
  // Entries may be larger than the minimum, so the table is stepped through by entrySize. A table
  // with no entries also fails here, because no names index is below 0.
  if (entrySize < minimumEntry || namesIndex >= count ||
      !r.Has(static_cast<size_t>(sectionTable), size_t{count} * entrySize)) {
    *error = "malformed ELF section table";
    return false;
  }
  // Gives a section's file offset and length, and returns where its name starts within the names
  // section. The table check above covers these reads for an index below count.
  const auto section = [&](size_t index, uint64_t* at, uint64_t* length) {
    const size_t base = static_cast<size_t>(sectionTable) + index * entrySize;
    *at = is64 ? r.U64(base + 24) : r.U32(base + 16);
    *length = is64 ? r.U64(base + 32) : r.U32(base + 20);
    return r.U32(base);
  };
  uint64_t namesAt = 0;
  uint64_t namesLength = 0;
  section(namesIndex, &namesAt, &namesLength);
  if (!r.Has(static_cast<size_t>(namesAt), static_cast<size_t>(namesLength))) {
    *error = "malformed ELF section names";
    return false;
  }
  const size_t nameLength = std::strlen(name);
  for (size_t i = 0; i < count; ++i) {
    uint64_t at = 0;
    uint64_t length = 0;
    const uint32_t nameOffset = section(i, &at, &length);
    // The extra byte is the terminating NUL. It is compared too, so a longer name that merely
    // begins with this one does not match, and a name too near the end of the table is skipped
    // before memcmp could read past it.
    if (nameOffset + nameLength + 1 > namesLength) {
      continue;
    }
    if (std::memcmp(r.At(static_cast<size_t>(namesAt) + nameOffset), name, nameLength + 1) != 0) {
      continue;
    }
    // A section that is found but does not fit the file is an error, whereas a file without the
    // section succeeds with size 0.
    if (!r.Has(static_cast<size_t>(at), static_cast<size_t>(length))) {
      *error = std::string("section ") + name + " lies outside the file";
      return false;
    }
    *offset = static_cast<size_t>(at);
    *size = static_cast<size_t>(length);
    return true;
  }
  *size = 0; // no resources
  return true;
}

#endif

} // namespace

std::unique_ptr<PluginResources> PluginResources::Open(const std::string& path,
                                                       std::string* error) {
  auto resources = std::make_unique<PluginResources>();
#if defined(_WIN32)
  // Mapped as data only, so none of the plug-in's code runs.
  HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) {
    *error = "cannot read the resources of " + path;
    return nullptr;
  }
  for (const uint16_t type : {kResourceCursor, kResourceGroupCursor}) {
    EnumResourceNamesA(module, MAKEINTRESOURCEA(type), &AddResource,
                       reinterpret_cast<LONG_PTR>(resources.get()));
  }
  FreeLibrary(module);
  return resources;
#else
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return nullptr;
  }
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  size_t offset = 0;
  size_t size = 0;
  std::string reason;
  if (!FindElfSection(file, kResourceSection, &offset, &size, &reason) ||
      (size > 0 && !resources->ParseResFile(file.data() + offset, size, &reason))) {
    *error = path + ": " + reason;
    return nullptr;
  }
  return resources;
#endif
}

// Walks the entries one after another. Entries added before a malformed one stay in the object;
// Open then drops the whole object.
bool PluginResources::ParseResFile(const uint8_t* data, size_t size, std::string* error) {
  const Reader r(data, size);
  size_t at = 0;
  while (at < size) {
    if (!r.Has(at, 8)) {
      *error = "truncated resource header";
      return false;
    }
    const uint32_t dataSize = r.U32(at);
    const uint32_t headerSize = r.U32(at + 4);
    // The order matters: the header must fit before at + headerSize can serve as the start of the
    // data.
    if (headerSize < 8 || !r.Has(at, headerSize) || !r.Has(at + headerSize, dataSize)) {
      *error = "resource entry runs past its data";
      return false;
    }
    // Type and name: 0xFFFF and a number, or a NUL-terminated UTF-16 text.
    size_t field = at + 8;
    uint16_t numbers[2] = {0, 0};
    bool numeric = true;
    for (uint16_t& number : numbers) {
      if (!r.Has(field, 2) || field + 2 > at + headerSize) {
        *error = "truncated resource header";
        return false;
      }
      if (r.U16(field) == 0xFFFF) {
        if (!r.Has(field, 4)) {
          *error = "truncated resource header";
          return false;
        }
        number = r.U16(field + 2);
        field += 4;
      } else {
        // A text is still stepped over to its terminator, because the name field begins right
        // after the type.
        numeric = false;
        while (r.Has(field, 2) && r.U16(field) != 0) {
          field += 2;
        }
        field += 2;
      }
    }
    if (numeric && dataSize > 0) {
      Add(numbers[0], numbers[1],
          std::vector<uint8_t>(r.At(at + headerSize), r.At(at + headerSize) + dataSize));
    }
    // Each entry starts on a 4-byte boundary: a 32-byte header with 5 bytes of data at 0 puts the
    // next at 40. Padding missing after the last entry does no harm, as the loop ends once at
    // reaches or passes size.
    at = Align4(at + headerSize + dataSize);
  }
  return true;
}

void PluginResources::Add(uint16_t type, uint16_t id, std::vector<uint8_t> bytes) {
  fEntries.push_back({type, id, std::move(bytes)});
}

// The first entry added wins when a type and id occur twice. The pointer refers to the stored
// bytes, so it must not outlive this object.
const std::vector<uint8_t>* PluginResources::Find(uint16_t type, uint16_t id) const {
  for (const Entry& entry : fEntries) {
    if (entry.type == type && entry.id == id) {
      return &entry.bytes;
    }
  }
  return nullptr;
}

std::optional<CursorImage> ReadPluginCursor(const PluginResources& resources, int32_t id,
                                            std::string* error) {
  const std::string name = "cursor " + std::to_string(id);
  // Checked before the casts to 16 bits, which would turn 65537 into 1.
  if (id < 0 || id > 0xFFFF) {
    *error = name + ": not a resource id";
    return std::nullopt;
  }
  // The group: a 6-byte header, then 14-byte entries; the first entry names
  // the cursor image.
  const std::vector<uint8_t>* group =
      resources.Find(kResourceGroupCursor, static_cast<uint16_t>(id));
  if (group == nullptr) {
    *error = name + ": the plug-in has no such cursor";
    return std::nullopt;
  }
  const Reader g(group->data(), group->size());
  // In the group header, type 2 marks cursors, and the count must allow for the first entry.
  if (!g.Has(0, 6 + 14) || g.U16(2) != 2 || g.U16(4) < 1) {
    *error = name + ": malformed cursor group";
    return std::nullopt;
  }
  // The last two bytes of the 14-byte entry are the id of the image resource.
  const std::vector<uint8_t>* image = resources.Find(kResourceCursor, g.U16(6 + 12));
  if (image == nullptr) {
    *error = name + ": its image is missing";
    return std::nullopt;
  }
  // The image: the hot spot, a bitmap header, the colours, then the XOR and
  // the AND masks, each bottom row first.
  const Reader c(image->data(), image->size());
  if (!c.Has(0, 4 + 40)) {
    *error = name + ": truncated cursor image";
    return std::nullopt;
  }
  CursorImage cursor;
  cursor.id = id;
  cursor.hotX = c.U16(0);
  cursor.hotY = c.U16(2);
  const uint32_t headerSize = c.U32(4);
  const int32_t width = static_cast<int32_t>(c.U32(8));
  // The bitmap's height counts both masks, so a 32 by 32 cursor says 64. Read as signed, a
  // negative height is refused below.
  const int32_t doubleHeight = static_cast<int32_t>(c.U32(12));
  const uint16_t bitCount = c.U16(18);
  if (headerSize < 40 || bitCount != 1 || width <= 0 || width > 256 || doubleHeight <= 0 ||
      doubleHeight > 512 || doubleHeight % 2 != 0) {
    *error = name + ": not a monochrome cursor";
    return std::nullopt;
  }
  // A count of 0 stands for the full palette, which is 2 colours at one bit per pixel.
  const uint32_t colours = c.U32(36) != 0 ? c.U32(36) : 2;
  // Mask rows are padded to 32 bits: a width of 32 takes 4 bytes, 33 takes 8.
  const size_t stride = (static_cast<size_t>(width) + 31) / 32 * 4;
  const int height = doubleHeight / 2;
  // With a 40-byte header and 2 colours the XOR mask starts at 52; for 32 by 32 it takes 128
  // bytes, so the AND mask starts at 180 and ends at 308.
  const size_t xorAt = 4 + size_t{headerSize} + 4 * size_t{colours};
  const size_t andAt = xorAt + stride * static_cast<size_t>(height);
  // The AND mask comes last, so if it fits, the colours and the XOR mask before it do too.
  if (colours > 2 || !c.Has(andAt, stride * static_cast<size_t>(height))) {
    *error = name + ": truncated cursor image";
    return std::nullopt;
  }
  cursor.width = width;
  cursor.height = height;
  cursor.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Row 0 is the top row, stored last in the mask, and the highest bit of a byte is its leftmost
  // pixel: column 10 is byte 1 shifted right by 5.
  const auto bit = [&](size_t mask, int column, int row) {
    const size_t line = mask + stride * static_cast<size_t>(height - 1 - row);
    return (*c.At(line + static_cast<size_t>(column) / 8) >> (7 - column % 8)) & 1;
  };
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const int andBit = bit(andAt, column, row);
      const int xorBit = bit(xorAt, column, row);
      // A set AND bit keeps the screen's pixel, which the XOR bit then inverts or leaves; a clear
      // one blacks it out first, so the XOR bit picks white or black.
      cursor.pixels[static_cast<size_t>(row) * static_cast<size_t>(width) +
                    static_cast<size_t>(column)] =
          andBit ? (xorBit ? CursorImage::kInverted : CursorImage::kTransparent)
                 : (xorBit ? CursorImage::kWhite : CursorImage::kBlack);
    }
  }
  return cursor;
}
