// tests/support/plugins/FaultyPlugin.cpp: a plug-in that does nothing but
// its one fault, named by the environment variable FAULTY_PLUGIN, when the
// tool is activated (action 3), so that a test can see hostsim report each
// fault of a plug-in that ends or damages the process. It exports main
// exactly as the tool's plug-in does.
//
//   load-crash       writes through a null pointer while the library loads
//                    (a static object's constructor), before any event
//   stack-overflow   unbounded recursion
//   nested-dialogs   a dialog whose callback opens another such dialog
//   abort            abort()
//   exit             exit(0)
//   heap-overflow    writes past the end of a block, then frees it
//   late-call        a host call from a destructor, when the library is
//                    unloaded after the last event
//   forge-done       prints the validator's own "done" line, then exit(0)
//   leave-process    starts a process that outlives the plug-in's by a
//                    minute (POSIX: fork; Windows: a second hostsim reading
//                    a pipe that never ends)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#if defined(_WIN32)
#include <windows.h>
// windows.h makes cdecl an empty macro, which the glue's BN_CDECL spells.
#undef cdecl
#else
#include <unistd.h>
#endif

#include "host/BnGlue.h"

#if defined(_WIN32)
#define FAULTY_EXPORT
#else
#define FAULTY_EXPORT __attribute__((visibility("default")))
#endif

#define FAULTY_STRINGIFY2(x) #x
#define FAULTY_STRINGIFY(x) FAULTY_STRINGIFY2(x)
#define FAULTY_MAIN_SYMBOL FAULTY_STRINGIFY(__USER_LABEL_PREFIX__) "main"

extern "C" FAULTY_EXPORT int32_t BN_CDECL FaultyMain(int32_t action, int32_t message1,
                                                     int32_t message2, MemHandle* userData,
                                                     HostEntry cbp) __asm__(FAULTY_MAIN_SYMBOL);

namespace {

// Not known to the compiler, so that the faults are really made.
volatile int* gNowhere = nullptr;
volatile bool gForever = true;
volatile size_t gBlockSize = 4096;
char* volatile gBlock = nullptr;

int Deeper(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  return (gForever ? Deeper(depth + 1) : 0) + frame[0];
}

const unsigned char kTitle[] = "\x05Title";
const unsigned char kOk[] = "\x02OK";
const unsigned char kCancel[] = "\x06"
                                "Cancel";

void RunNestedDialog(HostEntry cbp);

void BN_CDECL OpenAnother(int32_t, int32_t* item, int32_t*, void*) {
  if (*item == -2605) {
    RunNestedDialog(gCBP);
  }
}

void RunNestedDialog(HostEntry cbp) {
  const int32_t d = Bn_CreateDialog(cbp, kTitle, 1, kOk, kCancel);
  if (Bn_PrepareDialog(cbp, d)) {
    Bn_RunDialog(cbp, d, &OpenAnother, nullptr);
  }
}

// Too large for glibc's per-thread cache, which would not check it.
void OverflowTheHeap() {
  const size_t size = gBlockSize;
  gBlock = static_cast<char*>(std::malloc(size));
  std::memset(gBlock, 0x41, size + 64);
  std::free(gBlock);
}

// Calls the host when the library is unloaded, once armed.
bool gLateCallArmed = false;
struct LateCall {
  ~LateCall() {
    if (gLateCallArmed) {
      Bn_ToolPointCount(gCBP);
    }
  }
} gLateCall;

bool Chosen(std::string_view fault) {
  const char* chosen = std::getenv("FAULTY_PLUGIN");
  return chosen != nullptr && fault == chosen;
}

struct CrashOnLoad {
  CrashOnLoad() {
    if (Chosen("load-crash")) {
      *gNowhere = 1;
    }
  }
} gCrashOnLoad;

void LeaveProcess() {
#if defined(_WIN32)
  // hostsim itself, reading a session from a pipe whose other end it
  // holds too, so that the session never ends.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  char path[MAX_PATH];
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0) ||
      GetModuleFileNameA(nullptr, path, MAX_PATH) == 0) {
    return;
  }
  char commandLine[MAX_PATH + 16];
  std::snprintf(commandLine, sizeof commandLine, "\"%s\" run -", path);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = readEnd;
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (CreateProcessA(nullptr, commandLine, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
#else
  if (fork() == 0) {
    sleep(60);
    _exit(0);
  }
#endif
}

void Strike(std::string_view fault, HostEntry cbp) {
  if (fault == "stack-overflow") {
    Deeper(0);
  } else if (fault == "nested-dialogs") {
    RunNestedDialog(cbp);
  } else if (fault == "abort") {
    std::abort();
  } else if (fault == "exit") {
    std::exit(0);
  } else if (fault == "heap-overflow") {
    OverflowTheHeap();
  } else if (fault == "late-call") {
    gLateCallArmed = true;
  } else if (fault == "forge-done") {
    std::printf("@@hostsim-validate done 0 0 0\n");
    std::fflush(stdout);
    std::exit(0);
  } else if (fault == "leave-process") {
    static bool left = false;
    if (!left) {
      left = true;
      LeaveProcess();
    }
  }
}

} // namespace

int32_t FaultyMain(int32_t action, int32_t, int32_t, MemHandle*, HostEntry cbp) {
  gCBP = cbp;
  const char* fault = std::getenv("FAULTY_PLUGIN");
  if (action == 3 && fault != nullptr) {
    Strike(fault, cbp);
  }
  return 0;
}
