// UTF-8 to code points and back, for laying out text.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Malformed sequences (stray continuation bytes, overlong forms, surrogates, values past
// U+10FFFF, cut-off sequences) each become one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// The code point starting at byte `i` (which must be inside `text`); `i` moves past it.
char32_t DecodeUtf8At(std::string_view text, size_t& i);
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
