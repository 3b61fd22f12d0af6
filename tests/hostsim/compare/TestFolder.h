// tests/hostsim/compare/TestFolder.h: a new folder of the system's temporary
// folder for one test, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "hostsim/compare/Comparison.h"

class TestFolder {
public:
  TestFolder() {
    std::string error;
    const auto made = NewWorkDirectory(0, &error);
    EXPECT_TRUE(made.has_value()) << error;
    fPath = made.value_or(".");
  }
  ~TestFolder() { std::filesystem::remove_all(fPath); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return fPath; }

  // Writes the file into the folder; its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = fPath / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }

private:
  std::filesystem::path fPath;
};
