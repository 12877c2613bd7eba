// mirefall-harness: runs the game headless on a data folder for a number of
// ticks, with an input script, writing frames as PNG and a log of every box.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/harness.h"
#include "harness/script.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "sound_wav_writer.h"

// A seed of 0 to 0xFFFFFFFF, decimal or 0x hex.
static bool ReadSeed(const char* text, uint32_t* seed) {
  char* end = nullptr;
  // strtoull sets errno when a value overflows but does not clear it on success, so a value left
  // by an earlier call would refuse a good seed.
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 0);
  // end == text means that no digits were read, and *end finds a tail such as the x of "12x".
  // strtoull wraps a negative number round, so "-18446744073709551615" would come out as 1; the
  // test of the first character refuses it.
  if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || value > 0xFFFFFFFFull) return false;
  *seed = static_cast<uint32_t>(value);
  return true;
}

static int Usage() {
  std::fprintf(stderr,
               "usage: mirefall-harness --data DIR [--ticks N] [--script FILE] [--shots DIR]\n"
               "                        [--shot-every N] [--log FILE] [--sound FILE.wav] [--seed N]\n");
  return 2;
}

// Returns 2 for a bad command line, script, shots folder or log file, all found before the game
// starts, and 1 when an event or a shot fails during the run. Otherwise it returns 0, even if the
// game did not start; the game's own exit code goes only into the log.
int main(int argc, char** argv) {
  std::string data, scriptPath, shots = ".", logPath, soundPath;
  int ticks = 100, shotEvery = 0;
  uint32_t seed = harness::kDefaultSeed;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option standing last has no value, so it matches no branch below and ends in Usage.
    const bool hasValue = i + 1 < argc;
    if (a == "--data" && hasValue) data = argv[++i];
    else if (a == "--ticks" && hasValue) ticks = std::atoi(argv[++i]);
    else if (a == "--script" && hasValue) scriptPath = argv[++i];
    else if (a == "--shots" && hasValue) shots = argv[++i];
    else if (a == "--shot-every" && hasValue) shotEvery = std::atoi(argv[++i]);
    else if (a == "--log" && hasValue) logPath = argv[++i];
    else if (a == "--sound" && hasValue) soundPath = argv[++i];
    else if (a == "--seed" && hasValue && ReadSeed(argv[++i], &seed)) continue;
    else return Usage();
  }
  if (data.empty() || ticks < 0 || shotEvery < 0) return Usage();

  std::vector<harness::ScriptEvent> events;
  if (!scriptPath.empty()) {
    std::ifstream in(scriptPath);
    if (!in) {
      std::fprintf(stderr, "mirefall-harness: cannot read %s\n", scriptPath.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!harness::ParseScript(text.str(), &events, &error)) {
      std::fprintf(stderr, "mirefall-harness: %s: %s\n", scriptPath.c_str(), error.c_str());
      return 2;
    }
  }

  // create_directories also returns false for a folder that is already there, so only the error
  // code tells a failure.
  std::error_code madeShots;
  std::filesystem::create_directories(shots, madeShots);
  if (madeShots) {
    std::fprintf(stderr, "mirefall-harness: cannot make the shots folder %s: %s\n", shots.c_str(),
                 madeShots.message().c_str());
    return 2;
  }

  FILE* log = logPath.empty() ? stdout : std::fopen(logPath.c_str(), "w");
  if (log == nullptr) {
    std::fprintf(stderr, "mirefall-harness: cannot write %s\n", logPath.c_str());
    return 2;
  }
  // The number of boxes already printed: each call of logBoxes goes on from here and prints only
  // the new ones.
  size_t boxesLogged = 0;
  auto logBoxes = [&](int tick) {
    const auto& boxes = plat::headless::Boxes();
    for (; boxesLogged < boxes.size(); ++boxesLogged) {
      const auto& b = boxes[boxesLogged];
      std::fprintf(log, "box %d flags=0x%02x answer=%d caption=\"%s\" text=\"%s\"\n", tick, b.flags, b.answer,
                   plat::Cp932ToUtf8(b.caption).c_str(), plat::Cp932ToUtf8(b.text).c_str());
    }
  };

  harness::Game game(data, seed);
  game.keepSound = !soundPath.empty();
  // The constructor has already run the start-up, so its boxes are logged as tick 0, and before
  // the return below, which would otherwise lose the messages of a failed start.
  logBoxes(0);
  if (!game.Started()) {
    std::fprintf(log, "exit 0 not-started\n");
    return 0;
  }
  std::string scriptError;
  game.beforeStep = [&](int tick) {
    // An error cannot stop the step under way: it is kept, no further events are applied, and the
    // loop ends at its next test.
    if (scriptError.empty()) scriptError = harness::ApplyEvents(events, tick, shots);
    // Tick 0 counts too, so with --shot-every 50 the first shots are frame000000.png and
    // frame000050.png, each taken before its step runs.
    if (shotEvery > 0 && tick % shotEvery == 0) {
      char name[64];
      std::snprintf(name, sizeof name, "/frame%06d.png", tick);
      if (scriptError.empty() && !harness::WriteFrontImage(shots + name))
        scriptError = "step " + std::to_string(tick) + ": cannot write the shot " + shots + name;
    }
  };
  while (game.Tick() < ticks && scriptError.empty() && game.Step()) logBoxes(game.Tick());
  if (!scriptError.empty()) {
    std::fprintf(log, "error %s\n", scriptError.c_str());
    std::fprintf(stderr, "mirefall-harness: %s\n", scriptError.c_str());
    if (log != stdout) std::fclose(log);
    return 1;
  }
  // The loop logs only after a step that returns true, so the boxes of the step that ended the
  // game are still to be printed here.
  logBoxes(game.Tick());
  if (!soundPath.empty()) {
    const auto& samples = game.Sound();
    const auto* bytes = reinterpret_cast<const uint8_t*>(samples.data());
    const std::vector<uint8_t> wav =
        soundtools::MakeWav(soundtools::WavSpec{}, std::vector<uint8_t>(bytes, bytes + samples.size() * 2));
    std::ofstream(soundPath, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                     static_cast<std::streamsize>(wav.size()));
  }
  if (game.Ended()) std::fprintf(log, "exit %d tick %d\n", game.ExitCode(), game.Tick());
  else std::fprintf(log, "running tick %d\n", game.Tick());
  if (log != stdout) std::fclose(log);
  return 0;
}
