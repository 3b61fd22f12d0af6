// tool/PluginMain.cpp: the plug-in's only export.
//
// The host resolves `main` by name and calls it, with the C calling
// convention, for every event of the tool. This file is compiled into the
// plug-in alone, so that test programs can link the tool beside their own
// main.
//
// The function is declared under another name and given the symbol `main`
// with an assembler label: compilers treat a function called main as the
// program's entry and reject (clang) or warn about (GCC) its five arguments.
#include <cstdint>

#include "host/BnHostTypes.h"
#include "tool/ToolEntry.h"

// Windows exports the symbol through the module-definition file Tapeline.def
// (a dllexport of a labelled symbol would be exported under the label).
#if defined(_WIN32)
#define TAPELINE_EXPORT
#else
#define TAPELINE_EXPORT __attribute__((visibility("default")))
#endif

// The symbol of a C function called main on this target (_main on 32-bit
// Windows, main elsewhere).
#define TAPELINE_STRINGIFY2(x) #x
#define TAPELINE_STRINGIFY(x) TAPELINE_STRINGIFY2(x)
#define TAPELINE_MAIN_SYMBOL TAPELINE_STRINGIFY(__USER_LABEL_PREFIX__) "main"

extern "C" TAPELINE_EXPORT int32_t BN_CDECL PluginMain(int32_t action, int32_t message1,
                                                       int32_t message2, MemHandle* userData,
                                                       HostEntry cbp) __asm__(TAPELINE_MAIN_SYMBOL);

int32_t PluginMain(int32_t action, int32_t message1, int32_t message2, MemHandle* userData,
                   HostEntry cbp) {
  return ToolMain(action, message1, message2, userData, cbp);
}
