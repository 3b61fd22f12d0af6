// hostsim/model/PluginLoader.cpp: loading a plug-in with the system's loader.
#include "hostsim/model/PluginLoader.h"

#include <climits>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)

std::string LastLoaderError() {
  const DWORD code = GetLastError();
  char* text = nullptr;
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(code);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
    message.pop_back();
  }
  return message;
}

void* OpenLibrary(const std::string& path) {
  return LoadLibraryA(path.c_str());
}
void CloseLibrary(void* library) {
  FreeLibrary(static_cast<HMODULE>(library));
}
void* FindSymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

#else

std::string LastLoaderError() {
  const char* reason = dlerror();
  return reason != nullptr ? reason : "unknown loader error";
}

void* OpenLibrary(const std::string& path) {
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
void CloseLibrary(void* library) {
  dlclose(library);
}
void* FindSymbol(void* library, const char* name) {
  return dlsym(library, name);
}

#endif

} // namespace

std::unique_ptr<LoadedPlugin> LoadedPlugin::Load(const std::string& path, std::string* error) {
  void* library = OpenLibrary(path);
  if (library == nullptr) {
    *error = "cannot load " + path + ": " + LastLoaderError();
    return nullptr;
  }
  void* entry = FindSymbol(library, "main");
  if (entry == nullptr) {
    *error = path + " does not export main";
    CloseLibrary(library);
    return nullptr;
  }
  return std::unique_ptr<LoadedPlugin>(
      new LoadedPlugin(library, reinterpret_cast<PluginMainProc>(entry), path));
}

LoadedPlugin::~LoadedPlugin() {
  CloseLibrary(fLibrary);
}

const char* DefaultPluginFileName() {
#if defined(_WIN32)
  return "Tapeline.dll";
#else
  return "Tapeline.so";
#endif
}

std::string ExecutableDirectory() {
#if defined(_WIN32)
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string full(path, length < MAX_PATH ? length : 0);
  const auto slash = full.find_last_of("\\/");
#else
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  std::string full(path, length > 0 ? static_cast<size_t>(length) : 0);
  const auto slash = full.find_last_of('/');
#endif
  return slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
}
