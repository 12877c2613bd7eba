// Driver for the fuzz targets, built with GCC (the game's CP932 literals rule
// out clang's libFuzzer). Two modes:
//   <target> FILE_OR_DIR...                  replay every file once (ctest)
//   <target> --mutate SECONDS DIR [OUT_DIR]  mutate the files of DIR at random
//                                            for SECONDS; inputs that crash are
//                                            written to OUT_DIR before the crash
// Either mode may start with --timeout SECONDS (default 10): an input that
// runs longer is a hang; it is reported with its file (in mutate mode kept
// in OUT_DIR as hang-<pid>) and the driver exits with status 70.
// Run the mutation mode in a -DMIREFALL_SANITIZE=ON build (scripts/fuzz).
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

static std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

static void CollectFiles(const fs::path& path, std::vector<fs::path>* out) {
  if (fs::is_directory(path)) {
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
      if (entry.is_regular_file()) out->push_back(entry.path());
    }
  } else if (fs::is_regular_file(path)) {
    out->push_back(path);
  }
}

static void Mutate(std::vector<uint8_t>* data, const std::vector<std::vector<uint8_t>>& corpus, std::mt19937* rng) {
  std::uniform_int_distribution<int> op(0, 7);
  const int rounds = 1 + static_cast<int>((*rng)() % 8);
  for (int r = 0; r < rounds; ++r) {
    const size_t n = data->size();
    switch (op(*rng)) {
      case 0:  // flip a bit
        if (n) (*data)[(*rng)() % n] ^= static_cast<uint8_t>(1u << ((*rng)() % 8));
        break;
      case 1:  // random byte
        if (n) (*data)[(*rng)() % n] = static_cast<uint8_t>((*rng)());
        break;
      case 2:  // interesting value
        if (n) {
          static const uint8_t values[] = {0, 1, 0x7F, 0x80, 0xFF, 0xFE, 0x5C, 0x81};
          (*data)[(*rng)() % n] = values[(*rng)() % sizeof values];
        }
        break;
      case 3:  // 32-bit extreme
        if (n >= 4) {
          static const uint32_t values[] = {0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x10000u, 0xFFFFu};
          const uint32_t v = values[(*rng)() % (sizeof values / sizeof values[0])];
          std::memcpy(data->data() + (*rng)() % (n - 3), &v, 4);
        }
        break;
      case 4:  // truncate
        if (n) data->resize((*rng)() % n);
        break;
      case 5:  // insert bytes
        data->insert(data->begin() + static_cast<long>(n ? (*rng)() % n : 0), 1 + (*rng)() % 16,
                     static_cast<uint8_t>((*rng)()));
        break;
      case 6:  // duplicate a block
        if (n) {
          const size_t from = (*rng)() % n;
          const size_t len = 1 + (*rng)() % std::min<size_t>(n - from, 64);
          std::vector<uint8_t> block(data->begin() + static_cast<long>(from),
                                     data->begin() + static_cast<long>(from + len));
          data->insert(data->begin() + static_cast<long>((*rng)() % n), block.begin(), block.end());
        }
        break;
      case 7:  // splice with another input
        if (!corpus.empty()) {
          const auto& other = corpus[(*rng)() % corpus.size()];
          if (!other.empty() && n) {
            const size_t cut = (*rng)() % n;
            const size_t from = (*rng)() % other.size();
            data->resize(cut);
            data->insert(data->end(), other.begin() + static_cast<long>(from), other.end());
          }
        }
        break;
    }
  }
}

// What the hang report names: the input running, and where a hang keeps it.
static char s_inputPath[4096];
static char s_hangPath[4096];

static void WriteText(const char* text) {
  if (::write(STDERR_FILENO, text, std::strlen(text)) < 0) return;
}

// Runs in the signal handler: only async-signal-safe calls.
static void OnTimeout(int) {
  WriteText("hang: an input ran past the time limit: ");
  if (s_hangPath[0] != '\0' && ::rename(s_inputPath, s_hangPath) == 0) {
    WriteText(s_hangPath);
  } else {
    WriteText(s_inputPath);
  }
  WriteText("\n");
  ::_exit(70);
}

static void SetInputNames(const std::string& input, const std::string& hang) {
  std::snprintf(s_inputPath, sizeof s_inputPath, "%s", input.c_str());
  std::snprintf(s_hangPath, sizeof s_hangPath, "%s", hang.c_str());
}

// One input under the time limit.
static void RunOne(const std::vector<uint8_t>& input, unsigned timeLimit) {
  ::alarm(timeLimit);
  LLVMFuzzerTestOneInput(input.data(), input.size());
  ::alarm(0);
}

int main(int argc, char** argv) {
  unsigned timeLimit = 10;
  if (argc >= 3 && std::strcmp(argv[1], "--timeout") == 0) {
    timeLimit = static_cast<unsigned>(std::max(1, std::atoi(argv[2])));
    argv[2] = argv[0];
    argv += 2;
    argc -= 2;
  }
  std::signal(SIGALRM, OnTimeout);
  if (argc >= 4 && std::strcmp(argv[1], "--mutate") == 0) {
    const double seconds = std::atof(argv[2]);
    std::vector<fs::path> files;
    CollectFiles(argv[3], &files);
    const fs::path outDir = argc >= 5 ? fs::path(argv[4]) : fs::path("fuzz-crashes");
    fs::create_directories(outDir);
    std::vector<std::vector<uint8_t>> corpus;
    for (const auto& f : files) corpus.push_back(ReadAll(f));
    if (corpus.empty()) corpus.push_back({});
    std::mt19937 rng(static_cast<unsigned>(std::random_device{}()));
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const fs::path current = outDir / ("current-" + std::to_string(getpid()));
    SetInputNames(current.string(), (outDir / ("hang-" + std::to_string(getpid()))).string());
    long runs = 0;
    while (std::chrono::steady_clock::now() < end) {
      std::vector<uint8_t> input = corpus[rng() % corpus.size()];
      Mutate(&input, corpus, &rng);
      {
        // Kept on disk while it runs, so a crash leaves the input behind.
        std::ofstream out(current, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
      }
      RunOne(input, timeLimit);
      ++runs;
    }
    fs::remove(current);
    std::printf("%ld runs in %.0f s, no crash, no hang\n", runs, seconds);
    return 0;
  }
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) CollectFiles(argv[i], &files);
  for (const auto& f : files) {
    const std::vector<uint8_t> data = ReadAll(f);
    SetInputNames(f.string(), "");
    RunOne(data, timeLimit);
  }
  std::printf("replayed %zu inputs\n", files.size());
  return 0;
}
