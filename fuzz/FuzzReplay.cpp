// fuzz/FuzzReplay.cpp
//
// A fuzz target's corpus replayed without libFuzzer, on every preset: each
// file of the folders (or the files) given is handed to the target's
// LLVMFuzzerTestOneInput in turn, in name order, so that an input that once
// crashed a target stays a test of it on every target. A crash, a
// sanitizer's report or a check of the target that fails ends the program
// as it ended the fuzzer, after the name of the input on standard error.
//
//   replay_txstring fuzz/corpus/txstring
//   // "6 inputs replayed", status 0
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
#if defined(FUZZ_REPLAY_INITIALIZE)
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
#endif

int main(int argc, char** argv) {
#if defined(FUZZ_REPLAY_INITIALIZE)
  LLVMFuzzerInitialize(&argc, &argv);
#endif
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path given(argv[i]);
    if (!std::filesystem::is_directory(given)) {
      inputs.push_back(given);
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(given)) {
      if (entry.is_regular_file()) {
        inputs.push_back(entry.path());
      }
    }
  }
  std::sort(inputs.begin(), inputs.end());
  for (const std::filesystem::path& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "cannot read %s\n", input.string().c_str());
      return 1;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "replaying %s\n", input.string().c_str());
    // Never a null pointer, as libFuzzer, also for an empty input.
    static const uint8_t kNothing = 0;
    LLVMFuzzerTestOneInput(
        bytes.empty() ? &kNothing : reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%zu inputs replayed\n", inputs.size());
  return inputs.empty() ? 1 : 0;
}
