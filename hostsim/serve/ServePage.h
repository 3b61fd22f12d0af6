// hostsim/serve/ServePage.h
//
// The page of `hostsim serve`, compiled into the command from the files of
// hostsim/web/ (cmake/EmbedFiles.cmake writes ServePage.cpp at build time),
// so that the server reads nothing from the file system.
//
//   const ServedFile* page = FindServedFile("/index.html");
//   page->type;                              // "text/html; charset=utf-8"
#pragma once

#include <cstddef>
#include <string_view>

struct ServedFile {
  std::string_view path; // "/index.html"
  const char* type;      // the Content-Type
  std::string_view bytes;
};

// The embedded file at path, or null.
const ServedFile* FindServedFile(std::string_view path);
