// Tests of reading a session's text: the bytes as they are, every failure
// to read an error with its reason, and the bound on the size.
#include "hostsim/session/SessionFile.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

// A file of the test's own, removed at the end.
class ScratchFile {
public:
  // The name is made from the byte count, so two files of the same size would share one path;
  // files alive together need different sizes.
  explicit ScratchFile(const std::string& bytes)
      : fPath((std::filesystem::temp_directory_path() /
               ("session-file-test-" + std::to_string(bytes.size()) + ".hostsim"))
                  .string()) {
    // The unnamed stream closes at the end of this statement, so the bytes are written before a
    // reader opens the file. Binary mode keeps line ends as given.
    std::ofstream(fPath, std::ios::binary) << bytes;
  }
  ~ScratchFile() { std::filesystem::remove(fPath); }
  // A copy would remove the file in its own destructor while the first object still names it.
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& Path() const { return fPath; }

private:
  std::string fPath;
};

TEST(SessionFile, ReadsTheBytesAsTheyAre) {
  using namespace std::string_literals;
  // The s suffix keeps the length of the literal; without it the string would end at the NUL.
  const std::string bytes = "activate\r\nclick 0 0\n\x1A\0# after a NUL\n"s;
  const ScratchFile file(bytes);
  std::string text;
  std::string error;
  ASSERT_TRUE(ReadSessionFile(file.Path(), &text, &error)) << error;
  EXPECT_EQ(text, bytes);
}

TEST(SessionFile, AFileThatCannotBeReadIsAnErrorWithItsReason) {
  const std::string directory = std::filesystem::temp_directory_path().string();
  for (const std::string& name : {directory, directory + "/no-such-session.hostsim"}) {
    std::string text = "left";
    std::string error;
    EXPECT_FALSE(ReadSessionFile(name, &text, &error)) << name;
    const std::string head = "cannot read " + name + ": ";
    EXPECT_EQ(error.rfind(head, 0), 0u) << error;
    // The message must go on past the colon, with whatever reason the system gives.
    EXPECT_GT(error.size(), head.size()) << "no reason given";
  }
}

TEST(SessionFile, ASessionBeyondTheBoundIsRefused) {
  std::string text;
  std::string error;
  {
    // The bound itself is still allowed. The block ends this file's life before the next large one
    // is written.
    const ScratchFile atTheBound(std::string(kSessionBytesLimit, '\n'));
    ASSERT_TRUE(ReadSessionFile(atTheBound.Path(), &text, &error)) << error;
    EXPECT_EQ(text.size(), kSessionBytesLimit);
  }
  const ScratchFile beyond(std::string(kSessionBytesLimit + 1, '\n'));
  EXPECT_FALSE(ReadSessionFile(beyond.Path(), &text, &error));
  EXPECT_EQ(error, beyond.Path() + " is longer than 64 MiB, the most a session may be");
}

} // namespace
