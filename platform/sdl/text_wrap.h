// Splits a text into lines (platform/text/line_wrap.h) where ICU's line breaker allows:
// between words at spaces and after hyphens, never before closing punctuation or after
// opening brackets; Japanese between phrases (so 足し算 or そろえよう stay whole), Chinese
// between the words of ICU's dictionary. A word wider than the width on its own is broken
// between its written clusters.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/text/line_wrap.h"

namespace engine {

// ICU's breakers for the writing systems met so far, kept because making one reads its rules
// and dictionaries.
class LineBreaker {
 public:
  LineBreaker();
  ~LineBreaker();
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // One flag per code point and one past the end: whether a line may break before text[i].
  // Never before the first character or a space; always after a "\n".
  std::vector<bool> BreakPoints(std::u32string_view text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// `maxWidth` <= 0 breaks at "\n" only. `measure` is not called then.
std::vector<LineSpan> BreakLines(std::u32string_view text, float maxWidth, const MeasureSpan& measure,
                                 LineBreaker& breaker);
// The same with breakers made for this one text.
std::vector<LineSpan> BreakLines(std::u32string_view text, float maxWidth, const MeasureSpan& measure);

}  // namespace engine
