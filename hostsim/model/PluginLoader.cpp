// hostsim/model/PluginLoader.cpp: loading a plug-in with the system's loader.
#include "hostsim/model/PluginLoader.h"

#include <climits>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <sys/stat.h>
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

// The full path, so that the system's search for a library by its name
// never applies; the libraries it needs are searched from its folder.
void* OpenLibrary(const std::string& path) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) {
    return nullptr;
  }
  return LoadLibraryExA(full, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// Windows' loader checks the file itself and refuses one that is cut short.
std::string FileFault(const std::string&) {
  return {};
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

// With a slash the loader takes the name as a path, never as a library to
// search for.
void* OpenLibrary(const std::string& path) {
  return dlopen(path.find('/') == std::string::npos ? ("./" + path).c_str() : path.c_str(),
                RTLD_NOW | RTLD_LOCAL);
}

// The end of the ELF file's program headers and of its segments, the
// farthest byte the loader maps, for the class of its header.
template <class Header, class Segment> uint64_t ElfExtent(std::FILE* file, const Header& header) {
  uint64_t extent = header.e_phoff + uint64_t{header.e_phnum} * header.e_phentsize;
  for (unsigned i = 0; i < header.e_phnum && header.e_phentsize >= sizeof(Segment); ++i) {
    Segment segment{};
    if (std::fseek(file, static_cast<long>(header.e_phoff + uint64_t{i} * header.e_phentsize),
                   SEEK_SET) != 0 ||
        std::fread(&segment, sizeof segment, 1, file) != 1) {
      break; // beyond the end: the extent of the headers says so
    }
    if (segment.p_filesz > 0 && segment.p_offset + segment.p_filesz > extent) {
      extent = segment.p_offset + segment.p_filesz;
    }
  }
  return extent;
}

// Why the file cannot be given to the loader, or empty. The loader maps a
// library's segments from the file and faults (SIGBUS) where a segment
// reaches past a file that is cut short; and it would wait for ever on a
// FIFO.
std::string FileFault(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    return std::strerror(errno);
  }
  if (S_ISDIR(status.st_mode)) {
    return "it is a directory";
  }
  if (!S_ISREG(status.st_mode)) {
    return "it is not a regular file";
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return std::strerror(errno);
  }
  Elf64_Ehdr header{};
  const size_t read = std::fread(&header, 1, sizeof header, file);
  uint64_t extent = 0;
  if (read >= EI_NIDENT && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0) {
    if (header.e_ident[EI_CLASS] == ELFCLASS64 && read == sizeof(Elf64_Ehdr)) {
      extent = ElfExtent<Elf64_Ehdr, Elf64_Phdr>(file, header);
    } else if (header.e_ident[EI_CLASS] == ELFCLASS32 && read >= sizeof(Elf32_Ehdr)) {
      Elf32_Ehdr header32{};
      std::memcpy(&header32, &header, sizeof header32);
      extent = ElfExtent<Elf32_Ehdr, Elf32_Phdr>(file, header32);
    }
  }
  std::fclose(file);
  const auto size = static_cast<uint64_t>(status.st_size);
  if (extent > size) {
    return "the file is cut short: it has " + std::to_string(size) +
           " bytes, and its segments reach to byte " + std::to_string(extent);
  }
  return {};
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
  const std::string fault = FileFault(path);
  if (!fault.empty()) {
    *error = "cannot load " + path + ": " + fault;
    return nullptr;
  }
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
