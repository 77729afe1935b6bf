// Where a line may break, for a browser that gives word boundaries (Intl.Segmenter) but no line
// breaker: after spaces, after a hyphen inside a word, between any two characters of Chinese or
// Japanese (never before closing punctuation or small kana, never after an opening bracket),
// and between the words of scripts written without spaces (Thai, Lao, Khmer, Myanmar).
#pragma once

#include <string_view>
#include <vector>

namespace engine {

// Whether the text has letters of a script written without spaces, whose words only a
// dictionary (the browser's word segmenter) can tell apart.
bool NeedsWordSegments(std::u32string_view text);

// The word starts at the given UTF-16 offsets as one flag per code point (and one past the end).
std::vector<bool> WordStartsFromUtf16(std::u32string_view text, const std::vector<size_t>& utf16Offsets);

// One flag per code point and one past the end: whether a line may break before text[i].
// Never before the first character, a space or inside a written cluster; always after "\n".
// `wordStarts` may be empty when the text needs no word segments.
std::vector<bool> BreakPointsFromWords(std::u32string_view text, const std::vector<bool>& wordStarts);

}  // namespace engine
