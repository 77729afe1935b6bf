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
    std::fprintf(stderr, "trio: %s\n%s", error.c_str(), trio::UsageText().c_str());
    return 2;
  }
  return trio::RunGame(options, argv[0]);
}
