// Splits a text into lines: at every "\n" and, given a width, at the last place a line may
// break that keeps it within the width. Where a line may break is the caller's say (ICU's line
// breaker on desktop, the browser's word boundaries on the web); a word wider than the width
// on its own is broken between its written clusters.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

struct LineSpan {
  size_t begin = 0;  // code point index of the line's first character
  size_t end = 0;    // one past its last; spaces a wrapped line ends on are left out
  bool forced = false;  // it ends where no break is allowed: a word wider than the width
  bool operator==(const LineSpan&) const = default;
};

// Width in pixels of the code points [begin, end) of the text being wrapped.
using MeasureSpan = std::function<float(size_t begin, size_t end)>;

// Whether text[i] starts a new written cluster (a letter with its marks, a conjunct).
bool StartsCluster(std::u32string_view text, size_t i);

// `breaks` holds one flag per code point and one past the end: whether a line may break
// before text[i]. `maxWidth` <= 0 (or no `measure`) breaks at "\n" only; neither `breaks`
// nor `measure` is used then.
std::vector<LineSpan> WrapLines(std::u32string_view text, float maxWidth, const MeasureSpan& measure,
                                const std::vector<bool>& breaks);

}  // namespace engine
