// What the text layout needs to know about a character: where a line may break, what
// belongs to the character before it, and which writing system shapes it.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Spaces a line may break after; they hang at the end of a line and are dropped there.
bool IsBreakSpace(char32_t c);
// No-break spaces and joiners: never a break on either side.
bool IsGlue(char32_t c);
// Combining marks, joiners, variation selectors: part of the character before.
bool IsExtend(char32_t c);
// An Indic virama joins the consonant after it into one written cluster.
bool IsVirama(char32_t c);
// Han, kana, hangul, CJK punctuation and full-width forms: a line may break between any two.
bool IsCjk(char32_t c);
// Closing punctuation, small kana and the like, which must not start a line.
bool IsNoBreakBefore(char32_t c);
// Opening brackets and quotes, which must not end a line.
bool IsNoBreakAfter(char32_t c);
// Characters with no look of their own (format controls, variation selectors); when no
// font has them they are dropped without being reported as missing.
bool IsIgnorable(char32_t c);
// The ISO 15924 tag of the script that shapes `c` ("Latn", "Deva", "Hani", ...), or null
// for characters every script uses (digits, punctuation, spaces, combining accents).
const char* ScriptOf(char32_t c);

// The text as lines are laid out from it: tabs become spaces, "\r\n" and "\r" become "\n",
// other control characters go.
std::u32string CleanForLayout(std::u32string_view text);

}  // namespace engine
