// hostsim/HostsimMain.cpp: the hostsim command.
//
//   hostsim [PLUGIN]
//
// Loads the plug-in (by default the one next to this executable), resolves
// its main and runs the tool's life cycle against a host that offers no
// routines: action 1 (initialise), then action 2 (dispose), printing each
// event's result. Exit status: 0 when both events ran, 2 for a usage error,
// 3 when the plug-in could not be loaded.
#include <cstdio>
#include <string>

#include "hostsim/PluginLoader.h"

namespace {

HostRoutine BN_CDECL OfferNothing(uint32_t /*selector*/) {
  return nullptr;
}

struct Event {
  int32_t action;
  const char* name;
};

constexpr Event kLifeCycle[] = {
    {1, "kToolInitialize"},
    {2, "kToolDispose"},
};

} // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: hostsim [PLUGIN]\n");
    return 2;
  }
  const std::string path =
      argc == 2 ? std::string(argv[1]) : ExecutableDirectory() + DefaultPluginFileName();

  std::string error;
  const auto plugin = LoadedPlugin::Load(path, &error);
  if (!plugin) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return 3;
  }
  std::printf("hostsim: loaded %s\n", plugin->Path().c_str());

  const HostDispatcher dispatcher = &OfferNothing;
  MemHandle userData = nullptr;
  for (const Event& event : kLifeCycle) {
    const int32_t result = plugin->Main()(event.action, 0, 0, &userData, &dispatcher);
    std::printf("action %d (%s) -> %d\n", event.action, event.name, result);
  }
  return 0;
}
