/*
 * Greedy line breaking over code point indexes. The text is cut at newlines first, and each
 * non-empty paragraph is then filled segment by segment, a segment being the text between two
 * allowed breaks. A segment too wide for a line of its own is cut between clusters. The spans
 * index the whole text, not the paragraph, and so do the calls to `measure` and the lookups in
 * `breaks`.
 */
#include "platform/text/line_wrap.h"

#include "platform/text/text_chars.h"

namespace engine {

namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;

size_t TrimSpaces(std::u32string_view text, size_t begin, size_t end) {
  while (end > begin && IsBreakSpace(text[end - 1])) --end;
  return end;
}

// Starts at i + 1, so it moves on by at least one code point and the loops using it end.
size_t ClusterEnd(std::u32string_view text, size_t i, size_t limit) {
  size_t j = i + 1;
  while (j < limit && !StartsCluster(text, j)) ++j;
  return j;
}

void WrapParagraph(std::u32string_view text, size_t begin, size_t end, float maxWidth,
                   const MeasureSpan& measure, const std::vector<bool>& breaks,
                   std::vector<LineSpan>& lines) {
  size_t lineStart = begin;
  size_t lineEnd = begin;  // what the current line holds so far: [lineStart, lineEnd)
  size_t s = begin;
  // On each pass `lineEnd` equals `s`: the open line reaches up to the segment about to be placed.
  while (s < end) {
    size_t e = s + 1;
    while (e < end && !breaks[e]) ++e;
    const size_t content = TrimSpaces(text, s, e);  // the segment [s, e) without its hanging spaces

    if (lineEnd > lineStart) {
      // Measures from the line's start rather than adding up segment widths. With 10 pixels per
      // character and a width of 30, "ab cd" has "ab" open, finds 50 for the whole, and closes the
      // line as [0, 2) without its space.
      if (measure(lineStart, content) <= maxWidth) {
        lineEnd = e;
        s = e;
        continue;
      }
      lines.push_back({lineStart, TrimSpaces(text, lineStart, lineEnd)});
      lineStart = lineEnd = s;
    }
    // A segment of nothing but spaces is accepted at any width.
    if (content == s || measure(s, content) <= maxWidth) {
      lineEnd = e;
      s = e;
      continue;
    }
    // Too wide on its own: as many clusters on each line as fit, at least one.
    size_t pieceStart = s;
    size_t pieceEnd = s;
    while (pieceEnd < content) {
      const size_t next = ClusterEnd(text, pieceEnd, content);
      // The first test keeps a cluster wider than the line from producing an empty piece. At 10
      // pixels per character and a width of 30, "abcdefg" gives forced lines [0, 3) and [3, 6),
      // and [6, 7) stays open.
      if (pieceEnd > pieceStart && measure(pieceStart, next) > maxWidth) {
        lines.push_back({pieceStart, pieceEnd, true});
        pieceStart = pieceEnd;
      }
      pieceEnd = next;
    }
    lineStart = pieceStart;  // the rest starts the next line, which later words may join
    lineEnd = e;
    s = e;
  }
  // The paragraph's last line is not trimmed and keeps its trailing spaces.
  lines.push_back({lineStart, lineEnd});
}

}  // namespace

bool StartsCluster(std::u32string_view text, size_t i) {
  if (i == 0 || i >= text.size()) return true;
  // The character after a joiner or virama continues the cluster, which keeps joined emoji and
  // conjuncts whole.
  return !IsExtend(text[i]) && text[i - 1] != kZeroWidthJoiner && !IsVirama(text[i - 1]);
}

std::vector<LineSpan> WrapLines(std::u32string_view text, float maxWidth, const MeasureSpan& measure,
                                const std::vector<bool>& breaks) {
  std::vector<LineSpan> lines;
  // A `breaks` of the wrong size turns wrapping off instead of being indexed out of range.
  const bool wrap = maxWidth > 0 && measure && breaks.size() == text.size() + 1;
  size_t start = 0;
  while (true) {
    const size_t newline = text.find(U'\n', start);
    const size_t end = newline == std::u32string_view::npos ? text.size() : newline;
    if (wrap && end > start)
      WrapParagraph(text, start, end, maxWidth, measure, breaks, lines);
    else
      lines.push_back({start, end});
    // Tested after the push, so an empty text gives one empty line and "a\n" gives two, the second
    // empty.
    if (newline == std::u32string_view::npos) break;
    start = newline + 1;
  }
  return lines;
}

}  // namespace engine
