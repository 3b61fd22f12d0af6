// Tests of loading a plug-in: the test plug-ins are built beside this
// program.
#include "hostsim/model/PluginLoader.h"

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

} // namespace
