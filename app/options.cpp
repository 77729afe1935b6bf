/*
 * Turns the command line into an Options value in one pass from left to right. Options that take a
 * value pull the next argument through two small helpers, which move the loop's index on. The
 * first bad argument ends the pass with false, while options read before it stay set in `out`.
 */
#include "app/options.h"

#include <charconv>

#include "platform/time/calendar.h"

namespace trio {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  // Stopping short of the end is a failure, so "12x" is refused, as are a leading space, a plus
  // sign and a number too large for T. For an unsigned T, "-1" fails too.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}
}  // namespace

std::string UsageText() {
  return "trio [--data-dir DIR] [--assets DIR] [--headless] [--frames N] [--clock \"YYYY-MM-DD HH:MM:SS\"] "
         "[--seed N] [--script FILE] [--verbose]";
}

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      // Advancing the loop's own index keeps the value from being read as the next option.
      v = args[++i];
      return true;
    };
    // An empty path would quietly stand for the default folder, or for no script at all.
    auto path = [&](std::string& p) {
      if (!value(p)) return false;
      if (!p.empty()) return true;
      error = a + " needs a path, not an empty text";
      return false;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--verbose") {
      out.verbose = true;
    } else if (a == "--data-dir") {
      if (!path(out.dataDir)) return false;
    } else if (a == "--assets") {
      if (!path(out.assetsDir)) return false;
    } else if (a == "--script") {
      if (!path(out.scriptFile)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      // "-1" parses as a long but is refused, since a negative count means running until quit; 0
      // is accepted.
      if (!ParseNumber(v, out.frames) || out.frames < 0) {
        error = "--frames needs a whole number of frames, not \"" + v + "\"";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      unsigned seed = 0;
      if (!ParseNumber(v, seed)) {
        error = "--seed needs a non-negative whole number, not \"" + v + "\"";
        return false;
      }
      out.seed = seed;
    } else if (a == "--clock") {
      if (!value(v)) return false;
      out.clock = engine::ParseClockOption(v);
      if (!out.clock) {
        error = "--clock needs \"YYYY-MM-DD HH:MM:SS\", not \"" + v + "\"";
        return false;
      }
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace trio
