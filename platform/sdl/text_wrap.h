// Splits a text into lines: at every "\n" and, given a width, at the last place a line may
// break (after spaces, between CJK characters, after a hyphen) that keeps it within the
// width. A word wider than the width on its own is broken between its written clusters.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

struct LineSpan {
  size_t begin = 0;  // code point index of the line's first character
  size_t end = 0;    // one past its last; spaces a wrapped line ends on are left out
  bool operator==(const LineSpan&) const = default;
};

// Width in pixels of the code points [begin, end) of the text being wrapped.
using MeasureSpan = std::function<float(size_t begin, size_t end)>;

// `maxWidth` <= 0 breaks at "\n" only. `measure` is not called then.
std::vector<LineSpan> BreakLines(std::u32string_view text, float maxWidth, const MeasureSpan& measure);

// Whether a line may break between text[i - 1] and text[i].
bool CanBreakBefore(std::u32string_view text, size_t i);

}  // namespace engine
