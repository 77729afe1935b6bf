// Floats to and from text the same on every standard library, with or without its
// floating-point to_chars and from_chars.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as the same float ("12.5", not "12.500000").
std::string ShortestFloatText(float value);

// `text` as a whole, read as std::from_chars reads a float (no leading spaces or '+', no
// hexadecimal); false when it is not one, or not all of it is.
bool ParseFloatText(std::string_view text, float& out);

// What the two use where the standard library lacks floating-point to_chars and from_chars
// (the browser build's): through snprintf and strtof. Built everywhere, so the desktop's tests
// hold them to the standard library's answers.
namespace portable {
std::string ShortestFloatText(float value);
bool ParseFloatText(std::string_view text, float& out);
}  // namespace portable

}  // namespace engine
