// The sample game: the time the generator takes to make the whole folder
// from sample/ (on one core), and the peak memory of the game over a
// scripted run of the story (headless, through mirefall-harness). Both run
// as child processes; their peak resident size is the kernel's count.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The build folder: MIREFALL_BUILD_DIR, or the parent of this program's folder.
std::string BuildDir() {
  if (const char* dir = std::getenv("MIREFALL_BUILD_DIR")) return dir;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

// The source folder: MIREFALL_SOURCE_DIR, or the one the build was configured from.
std::string SourceDir() {
  if (const char* dir = std::getenv("MIREFALL_SOURCE_DIR")) return dir;
  std::ifstream cache(BuildDir() + "/CMakeCache.txt");
  const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
  for (std::string line; std::getline(cache, line);)
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  return ".";
}

struct ChildRun {
  double seconds = 0;
  long peakKb = 0;
  int status = -1;
};

ChildRun Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t pid = fork();
  if (pid == 0) {
    // One core, as the build of a small machine would give it.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ChildRun r;
  rusage usage{};
  wait4(pid, &r.status, 0, &usage);
  clock_gettime(CLOCK_MONOTONIC, &end);
  r.seconds = (end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
  r.peakKb = usage.ru_maxrss;
  return r;
}

void BM_GenerateSampleGame(benchmark::State& state) {
  const std::string out = fs::temp_directory_path() / "mirefall-bench-sample";
  for (auto _ : state) {
    fs::remove_all(out);
    const ChildRun r = Run({BuildDir() + "/tools/mirefall-sample", SourceDir() + "/sample", out});
    if (r.status != 0) state.SkipWithError("mirefall-sample failed");
    state.SetIterationTime(r.seconds);
    state.counters["peak_rss_MB"] = r.peakKb / 1024.0;
  }
  fs::remove_all(out);
}
BENCHMARK(BM_GenerateSampleGame)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The story from the title: a new game with a name, then a click every 40
// steps on the message window and, between them, on the first choice,
// for 30000 steps (five minutes of game time).
void BM_PlaySampleGame(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "mirefall-bench-play";
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir / "game");
    fs::copy(BuildDir() + "/sample-game", dir / "game", fs::copy_options::recursive);
    std::ostringstream script;
    // The script is UTF-8 (the tools' narrow literals are CP932).
    script << "250 button 10000\n251 name " << reinterpret_cast<const char*>(u8"水無瀬 湊") << "\n";
    for (int tick = 300; tick < 30000; tick += 40) script << tick << " click 400 530\n" << tick + 20 << " click 400 222\n";
    std::ofstream(dir / "script.txt") << script.str();
    const ChildRun r = Run({BuildDir() + "/tests/mirefall-harness", "--data", (dir / "game").string(), "--ticks",
                            "30000", "--script", (dir / "script.txt").string(), "--log", (dir / "log.txt").string()});
    if (r.status != 0) state.SkipWithError("mirefall-harness failed");
    state.SetIterationTime(r.seconds);
    state.counters["peak_rss_MB"] = r.peakKb / 1024.0;
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PlaySampleGame)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
