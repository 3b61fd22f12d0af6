// Tests of a plug-in's target, read from its file, and of the hostsim that
// plays it: this one, or the build beside the plug-in, under wine for a
// Windows one, and what is said when that build or wine is missing.
#include "hostsim/compare/PluginTarget.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostsim/model/PluginLoader.h"
#include "tests/hostsim/compare/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// The first bytes of a program or library of each kind.
std::string Elf(unsigned char elfClass, unsigned machine) {
  std::string bytes = "\x7F"
                      "ELF";
  bytes += static_cast<char>(elfClass);
  bytes += std::string(13, '\1');
  bytes += static_cast<char>(machine & 0xFF);
  bytes += static_cast<char>(machine >> 8);
  return bytes + std::string(40, '\0');
}

std::string Pe(unsigned machine) {
  std::string bytes = "MZ" + std::string(0x3A, '\0');
  bytes += std::string("\x40\0\0\0", 4); // the PE header at 0x40
  bytes += std::string("PE\0\0", 4);
  bytes += static_cast<char>(machine & 0xFF);
  bytes += static_cast<char>(machine >> 8);
  return bytes + std::string(40, '\0');
}

TEST(PluginTarget, ReadsTheTargetFromTheFilesHeader) {
  const TestFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    Target target;
  } const cases[] = {
      {"x86-64.so", Elf(2, 62), Target::kLinuxX86_64},
      {"i386.so", Elf(1, 3), Target::kLinuxI386},
      {"arm.so", Elf(1, 40), Target::kUnknown},
      {"aarch64.so", Elf(2, 183), Target::kUnknown},
      {"i386-in-64-bits.so", Elf(2, 3), Target::kUnknown},
      {"pe32.dll", Pe(0x14C), Target::kWindowsI386},
      {"pe32-plus.dll", Pe(0x8664), Target::kUnknown},
      {"dos.exe", "MZ" + std::string(0x3A, '\0') + std::string("\x40\0\0\0", 4) + "NE",
       Target::kUnknown},
      {"short.so",
       "\x7F"
       "EL",
       Target::kUnknown},
      {"text.so", "not a library at all, but long enough", Target::kUnknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileTarget(folder.Write(c.name, c.bytes)), c.target) << c.name;
  }
  EXPECT_EQ(FileTarget("no-such-file.so"), Target::kUnknown);
}

TEST(PluginTarget, TheBuiltPluginsAreOfThisHostsimsTarget) {
  EXPECT_NE(OwnTarget(), Target::kUnknown);
  EXPECT_EQ(FileTarget(ExecutableDirectory() + PROBE_PLUGIN), OwnTarget());
  EXPECT_EQ(FileTarget(TAPELINE_PLUGIN), OwnTarget());
}

TEST(PluginTarget, ThisHostsimPlaysItsOwnTargetAndWhatItDoesNotKnow) {
  const TestFolder folder;
  std::string error;
  for (const std::string& plugin :
       {ExecutableDirectory() + PROBE_PLUGIN, folder.Write("text.so", "no library"),
        std::string("no-such-plugin")}) {
    const auto player = PlayerFor(plugin, "/path/of/hostsim", &error);
    ASSERT_TRUE(player.has_value()) << plugin << ": " << error;
    EXPECT_EQ(player->command, std::vector<std::string>{"/path/of/hostsim"});
    EXPECT_TRUE(player->own);
  }
}

#if defined(_WIN32)

TEST(PluginTarget, TheWindowsBuildCannotPlayALinuxPlugin) {
  const TestFolder folder;
  std::string error;
  const std::string plugin = folder.Write("Tapeline.so", Elf(1, 3));
  EXPECT_EQ(PlayerFor(plugin, "hostsim.exe", &error), std::nullopt);
  EXPECT_EQ(error, plugin + " is a Linux i386 plug-in: this Windows build of hostsim cannot play "
                            "it; compare on Linux, with the Linux i386 build of hostsim beside it");
}

#else

// PATH for the test's lifetime.
class SetPath {
public:
  explicit SetPath(const std::string& path) : fSaved(std::getenv("PATH")) {
    setenv("PATH", path.c_str(), 1);
  }
  ~SetPath() { setenv("PATH", fSaved.c_str(), 1); }
  SetPath(const SetPath&) = delete;
  SetPath& operator=(const SetPath&) = delete;

private:
  std::string fSaved;
};

TEST(PluginTarget, AnotherTargetIsPlayedByItsBuildBesideThePlugin) {
  const TestFolder folder;
  const Target other =
      OwnTarget() == Target::kLinuxI386 ? Target::kLinuxX86_64 : Target::kLinuxI386;
  const std::string bytes = other == Target::kLinuxI386 ? Elf(1, 3) : Elf(2, 62);
  const std::string plugin = folder.Write("Tapeline.so", bytes);
  std::string error;
  EXPECT_EQ(PlayerFor(plugin, "/self", &error), std::nullopt);
  const std::string beside = (fs::path(plugin).parent_path() / "hostsim").string();
  EXPECT_EQ(error, plugin + " is a " + TargetName(other) + " plug-in: it is played by the " +
                       TargetName(other) + " build of hostsim, which should be beside it, as " +
                       beside + ", and is not there");

  folder.Write("hostsim", Pe(0x14C));
  EXPECT_EQ(PlayerFor(plugin, "/self", &error), std::nullopt);
  EXPECT_NE(error.find("and " + beside + " beside it is not that build (it is Windows PE32)"),
            std::string::npos)
      << error;

  folder.Write("hostsim", bytes);
  const auto player = PlayerFor(plugin, "/self", &error);
  ASSERT_TRUE(player.has_value()) << error;
  EXPECT_EQ(player->command, std::vector<std::string>{beside});
  EXPECT_FALSE(player->own);
}

TEST(PluginTarget, AWindowsPluginIsPlayedByTheWindowsBuildUnderWine) {
  const TestFolder folder;
  const std::string plugin = folder.Write("Tapeline.dll", Pe(0x14C));
  const std::string hostsim = folder.Write("hostsim.exe", Pe(0x14C));
  const fs::path bin = fs::path(plugin).parent_path() / "bin";
  fs::create_directory(bin);
  std::string error;
  {
    const SetPath path(bin.string());
    EXPECT_EQ(PlayerFor(plugin, "/self", &error), std::nullopt);
    EXPECT_EQ(error, plugin +
                         " is a Windows PE32 plug-in: it is played by the Windows PE32 build "
                         "of hostsim, " +
                         hostsim + ", which runs under wine, and wine is not on the PATH");
  }
  const std::string wine = (bin / "wine").string();
  std::ofstream(wine) << "#!/bin/sh\n";
  fs::permissions(wine, fs::perms::owner_all);
  const SetPath path("/no/such/folder:" + bin.string());
  const auto player = PlayerFor(plugin, "/self", &error);
  ASSERT_TRUE(player.has_value()) << error;
  EXPECT_EQ(player->command, (std::vector<std::string>{wine, hostsim}));
  EXPECT_FALSE(player->own);
}

#endif

} // namespace
