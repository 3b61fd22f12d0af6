// Tests of loading a plug-in: the test plug-ins are built beside this
// program.
#include "hostsim/model/PluginLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(PluginLoader, LoadsAPluginAndResolvesItsMain) {
  std::string error;
  const auto plugin = LoadedPlugin::Load(ExecutableDirectory() + PROBE_PLUGIN, &error);
  ASSERT_NE(plugin, nullptr) << error;
  EXPECT_NE(plugin->Main(), nullptr);
  EXPECT_EQ(plugin->Path(), ExecutableDirectory() + PROBE_PLUGIN);
}

TEST(PluginLoader, AMissingFileOrExportIsAClearError) {
  std::string error;
  EXPECT_EQ(LoadedPlugin::Load(ExecutableDirectory() + "no-such-plugin", &error), nullptr);
  EXPECT_EQ(error.rfind("cannot load " + ExecutableDirectory() + "no-such-plugin: ", 0), 0u)
      << error;
  EXPECT_EQ(LoadedPlugin::Load(ExecutableDirectory() + NO_MAIN_PLUGIN, &error), nullptr);
  EXPECT_EQ(error, ExecutableDirectory() + NO_MAIN_PLUGIN + " does not export main");
}

// A name without a folder is a file of the current folder, never a library
// of the system's search path.
TEST(PluginLoader, ANameWithoutAFolderIsAFileOfTheCurrentOne) {
#if defined(_WIN32)
  const std::string systemLibrary = "kernel32.dll";
#else
  const std::string systemLibrary = "libc.so.6";
#endif
  const auto current = std::filesystem::current_path();
  std::filesystem::current_path(ExecutableDirectory());
  std::string error;
  const bool loadsTheSystemLibrary = LoadedPlugin::Load(systemLibrary, &error) != nullptr ||
                                     error.find("does not export main") != std::string::npos;
  const bool loadsTheProbe = LoadedPlugin::Load(PROBE_PLUGIN, &error) != nullptr;
  std::filesystem::current_path(current);
  EXPECT_FALSE(loadsTheSystemLibrary) << error;
  EXPECT_TRUE(loadsTheProbe) << error;
}

// The first bytes of the tool's plug-in, which its segments reach beyond: a
// file the system's loader would fault on while mapping it is refused
// before it gets there.
TEST(PluginLoader, AFileCutShortIsRefusedWithTheReason) {
  std::ifstream whole(TAPELINE_PLUGIN, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(whole),
                                std::istreambuf_iterator<char>()};
  ASSERT_GT(bytes.size(), 40000u);
  const std::string cut =
      (std::filesystem::temp_directory_path() / ("cut-" + std::string(PROBE_PLUGIN))).string();
  for (const size_t size : {size_t{1000}, size_t{4096}, size_t{20000}}) {
    SCOPED_TRACE(std::to_string(size) + " bytes");
    std::ofstream(cut, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(size));
    std::string error;
    EXPECT_EQ(LoadedPlugin::Load(cut, &error), nullptr);
    EXPECT_EQ(error.rfind("cannot load " + cut + ": ", 0), 0u) << error;
#if !defined(_WIN32)
    EXPECT_NE(error.find("the file is cut short: it has " + std::to_string(size) + " bytes"),
              std::string::npos)
        << error;
#endif
  }
  std::filesystem::remove(cut);
}

TEST(PluginLoader, ADirectoryIsNoPlugin) {
  std::string error;
  const std::string directory = std::filesystem::temp_directory_path().string();
  EXPECT_EQ(LoadedPlugin::Load(directory, &error), nullptr);
  EXPECT_EQ(error.rfind("cannot load " + directory + ": ", 0), 0u) << error;
}

} // namespace
