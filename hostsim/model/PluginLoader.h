// hostsim/model/PluginLoader.h
//
// Loads a plug-in library the way the host does and resolves its `main`
// entry by name: LoadLibrary on Windows, dlopen elsewhere. The library stays
// loaded as long as the LoadedPlugin lives. The path is always a file's
// path, a name without a folder one of the current folder: never a library
// the system's loader searches for. On POSIX the file is checked before the
// loader gets it: a regular file, and an ELF file whose segments are all in
// it (the loader faults with SIGBUS on one cut short).
//
//   std::string error;
//   auto plugin = LoadedPlugin::Load("build/linux/bin/Tapeline.so", &error);
//   if (!plugin) { /* error: "cannot load ...: <the loader's reason>" */ }
//   int32_t r = plugin->Main()(1, 0, 0, &slot, cbp);
//   LoadedPlugin::Load("libm.so.6", &error);  // null: no ./libm.so.6
//   // error: "cannot load libm.so.6: No such file or directory"
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/BnHostTypes.h"

// The plug-in's entry point.
using PluginMainProc = int32_t(BN_CDECL*)(int32_t action, int32_t message1, int32_t message2,
                                          MemHandle* userData, HostEntry cbp);

class LoadedPlugin {
public:
  // The loaded plug-in, or null with *error saying why (the file, the loader
  // or the missing export).
  static std::unique_ptr<LoadedPlugin> Load(const std::string& path, std::string* error);

  ~LoadedPlugin();
  LoadedPlugin(const LoadedPlugin&) = delete;
  LoadedPlugin& operator=(const LoadedPlugin&) = delete;

  PluginMainProc Main() const { return fMain; }
  const std::string& Path() const { return fPath; }

private:
  LoadedPlugin(void* library, PluginMainProc entry, std::string path)
      : fLibrary(library), fMain(entry), fPath(std::move(path)) {}

  void* fLibrary;
  PluginMainProc fMain;
  std::string fPath;
};

// The plug-in file name of this platform: Tapeline.dll or Tapeline.so.
const char* DefaultPluginFileName();

// The directory of the running executable, with a trailing separator.
std::string ExecutableDirectory();
