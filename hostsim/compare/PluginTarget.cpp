// hostsim/compare/PluginTarget.cpp: a plug-in's target and its hostsim.
#include "hostsim/compare/PluginTarget.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace {

// The header fields read (the ELF and PE formats).
constexpr uint16_t kElfMachineI386 = 3;
constexpr uint16_t kElfMachineX86_64 = 62;
constexpr unsigned char kElfClass32 = 1;
constexpr unsigned char kElfClass64 = 2;
constexpr uint16_t kPeMachineI386 = 0x14C;
constexpr std::streamoff kPeHeaderOffsetAt = 0x3C;

// Reads a little-endian number, starting from the last byte, the highest: 4C 01 gives 0x01, then
// 0x01 << 8 | 0x4C = 0x14C. The result holds four bytes, so count may be at most 4.
uint32_t Little(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = value << 8 | bytes[i];
  }
  return value;
}

// count bytes of the file from offset; false when it is shorter.
bool ReadAt(std::ifstream& file, std::streamoff offset, unsigned char* bytes, int count) {
  // A failed seek makes the read deliver nothing, so gcount is 0 and the caller sees false, as for
  // a short file.
  file.seekg(offset);
  file.read(reinterpret_cast<char*>(bytes), count);
  return file.gcount() == count;
}

#if !defined(_WIN32)
std::string Beside(const std::string& file, const char* name) {
  return (std::filesystem::path(file).parent_path() / name).string();
}

// The program's path on the PATH, or empty.
std::string OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "";
  size_t start = 0;
  // Less than or equal, so that an empty entry at the end is still tried. For "/a:/b", start goes
  // 0, 3, 6 and the loop stops past size 5; an empty PATH gives one round.
  while (start <= directories.size()) {
    const size_t end = std::min(directories.find(':', start), directories.size());
    const std::string directory = directories.substr(start, end - start);
    // An empty entry in PATH means the current directory.
    std::string candidate = (directory.empty() ? "." : directory) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return {};
}
#endif

} // namespace

const char* TargetName(Target target) {
  switch (target) {
  case Target::kLinuxX86_64:
    return "Linux x86-64";
  case Target::kLinuxI386:
    return "Linux i386";
  case Target::kWindowsI386:
    return "Windows PE32";
  case Target::kUnknown:
    break;
  }
  return "unknown";
}

Target FileTarget(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Twenty bytes reach just to the end of the ELF machine field at 18 and 19; a shorter file is
  // kUnknown.
  unsigned char header[20] = {};
  if (!file || !ReadAt(file, 0, header, sizeof header)) {
    return Target::kUnknown;
  }
  if (header[0] == 0x7F && header[1] == 'E' && header[2] == 'L' && header[3] == 'F') {
    const uint32_t machine = Little(header + 18, 2);
    // Class and machine must fit together: a 32-bit ELF file with the x86-64 machine number is
    // neither target.
    if (header[4] == kElfClass64 && machine == kElfMachineX86_64) {
      return Target::kLinuxX86_64;
    }
    return header[4] == kElfClass32 && machine == kElfMachineI386 ? Target::kLinuxI386
                                                                  : Target::kUnknown;
  }
  unsigned char offset[4];
  unsigned char pe[6];
  // The order matters: the offset of the PE header is read first, and only when that worked is it
  // used to seek to the header.
  if (header[0] != 'M' || header[1] != 'Z' || !ReadAt(file, kPeHeaderOffsetAt, offset, 4) ||
      !ReadAt(file, Little(offset, 4), pe, 6)) {
    return Target::kUnknown;
  }
  const bool signature = pe[0] == 'P' && pe[1] == 'E' && pe[2] == 0 && pe[3] == 0;
  // The machine number follows the four signature bytes. A PE file for another machine, 64-bit
  // Windows included, is kUnknown.
  return signature && Little(pe + 4, 2) == kPeMachineI386 ? Target::kWindowsI386 : Target::kUnknown;
}

// _WIN32 is defined in 64-bit Windows builds too, hence the second test. A build for none of the
// targets is kUnknown and so plays only files of unknown target itself.
Target OwnTarget() {
#if defined(_WIN32) && !defined(_WIN64)
  return Target::kWindowsI386;
#elif defined(__linux__) && defined(__x86_64__)
  return Target::kLinuxX86_64;
#elif defined(__linux__) && defined(__i386__)
  return Target::kLinuxI386;
#else
  return Target::kUnknown;
#endif
}

std::optional<Player> PlayerFor(const std::string& plugin, const std::string& self,
                                std::string* error) {
  const Target target = FileTarget(plugin);
  // A file that cannot be read is kUnknown as well, so it also goes to this hostsim, whose loader
  // reports the trouble.
  if (target == Target::kUnknown || target == OwnTarget()) {
    return Player{{self}, true};
  }
  const std::string what = plugin + " is a " + TargetName(target) + " plug-in: ";
  const bool windows = target == Target::kWindowsI386;
#if defined(_WIN32)
  (void)windows;
  *error = what + "this Windows build of hostsim cannot play it; compare on Linux, with the " +
           TargetName(target) + " build of hostsim beside it";
  return std::nullopt;
#else
  const std::string hostsim = Beside(plugin, windows ? "hostsim.exe" : "hostsim");
  const std::string needed =
      what + "it is played by the " + TargetName(target) + " build of hostsim, ";
  // Tested before the target, because FileTarget gives kUnknown for a missing file and the message
  // would then speak of a wrong build.
  if (!std::filesystem::exists(hostsim)) {
    *error = needed + "which should be beside it, as " + hostsim + ", and is not there";
    return std::nullopt;
  }
  if (FileTarget(hostsim) != target) {
    *error = needed + "and " + hostsim + " beside it is not that build (it is " +
             TargetName(FileTarget(hostsim)) + ")";
    return std::nullopt;
  }
  // A Linux i386 hostsim is started directly; only the Windows one needs wine in front.
  if (!windows) {
    return Player{{hostsim}, false};
  }
  const std::string wine = OnPath("wine");
  if (wine.empty()) {
    *error = needed + hostsim + ", which runs under wine, and wine is not on the PATH";
    return std::nullopt;
  }
  // wine comes first, with the program it runs as its argument; PlaySessions appends hostsim's own
  // arguments after both.
  return Player{{wine, hostsim}, false};
#endif
}
