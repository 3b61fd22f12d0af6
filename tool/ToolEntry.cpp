// tool/ToolEntry.cpp: the tool's event entry.
#include "tool/ToolEntry.h"

#include "host/BnGlue.h"

int32_t ToolMain(int32_t /*action*/, int32_t /*message1*/, int32_t /*message2*/,
                 MemHandle* /*userData*/, HostEntry cbp) {
  const BnSavedCBP saved;
  gCBP = cbp;
  // No tool is installed yet: every event does nothing and answers 0.
  return 0;
}
