#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  trio::Options options;
  std::string error;
  if (!trio::ParseOptions(args, options, error)) {
    // One line, as for every other start-up failure; the usage follows on the same line.
    std::fprintf(stderr, "trio: %s; usage: %s\n", error.c_str(), trio::UsageText().c_str());
    return 2;
  }
  return trio::RunGame(options, argv[0]);
}
