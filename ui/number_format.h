// Numbers as the screens show them. Formats are composite formats with integer arguments, as
// the scenes write them: literal text with "{0}" (plain), "{0:D2}" (at least two digits),
// "{0:0,00}" or "{0:#,##0}" (digits grouped by thousands), "{{" and "}}" for braces. The
// signs come from the current language's culture (the device's): "1,234,567" in English,
// "1 234 567" (no-break spaces) in Russian, "1.234.567" in Indonesian and Portuguese.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/number_symbols.h"

namespace trio {

using engine::NumberSymbols;
// The symbols of a locale ("ru", "pt", "zh_TW"); the root symbols for one the device lacks.
using engine::NumberSymbolsOf;
// The symbols of the current language.
const NumberSymbols& CurrentNumberSymbols();

// nullopt with `error` set when the format is malformed, uses a specifier other than the ones
// above, or names an argument that is not given.
std::optional<std::string> FormatNumbers(std::string_view format, std::initializer_list<int64_t> args,
                                         const NumberSymbols& symbols, std::string* error = nullptr);
std::optional<std::string> FormatNumbers(std::string_view format, std::initializer_list<int64_t> args,
                                         std::string* error = nullptr);
// Whether `format` can show `argCount` numbers; `error` says why not.
bool IsNumberFormat(std::string_view format, size_t argCount, std::string& error);

// "{0}".
std::string FormatInteger(int64_t value);
// "{0:0,00}": grouped by thousands, at least three digits.
std::string FormatGrouped(int64_t value);
// Scores and balances: "{0}" below 1000, "{0:0,00}" from 1000 on.
std::string FormatScore(int64_t value);
// "{0:D2}".
std::string FormatTwoDigits(int64_t value);
// "{0:D2}:{1:D2}" with the minutes and seconds of `seconds` ("09:59").
std::string FormatCountdown(int64_t seconds);
// "{0}/{1}".
std::string FormatProgress(int64_t done, int64_t total);
// "+{0}".
std::string FormatBonus(int64_t value);
// "Level {0}" in the current language (text "TXT_NO_60031"; the English words when the
// table lacks it).
std::string FormatLevel(int64_t level);

}  // namespace trio
