// tool/PluginMain.cpp: the plug-in's only export.
//
// The host resolves `main` by name and calls it, with the C calling
// convention, for every event of the tool. This file is compiled into the
// plug-in alone, so that test programs can link the tool beside their own
// main.
#include <cstdint>

#include "host/BnHostTypes.h"
#include "tool/ToolEntry.h"

#if defined(_WIN32)
#define TAPELINE_EXPORT __declspec(dllexport)
#else
#define TAPELINE_EXPORT __attribute__((visibility("default")))
#endif

// The entry is called `main` by the host's contract, with five arguments.
#pragma GCC diagnostic ignored "-Wmain"

extern "C" TAPELINE_EXPORT int32_t BN_CDECL main(int32_t action, int32_t message1,
                                                 int32_t message2, MemHandle* userData,
                                                 HostEntry cbp) {
  return ToolMain(action, message1, message2, userData, cbp);
}
