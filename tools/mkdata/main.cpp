// mirefall-mkdata: writes the minimal data folder the game starts on.
#include <cstdio>
#include <string>

#include "records_datafolder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mirefall-mkdata OUT_DIR\n");
    return 2;
  }
  std::string error;
  if (!recordtools::WriteMinimalDataFolder(argv[1], &error)) {
    std::fprintf(stderr, "mirefall-mkdata: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
