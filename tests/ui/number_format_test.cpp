/*
 * Pins the exact text that the number formatters produce for scores, grouped numbers, countdowns,
 * scene format strings and level labels. FormatScore, FormatGrouped and FormatLevel read the
 * current language, so those tests set it before each group of checks. FormatNumbers takes its
 * symbols as an argument, and NumberSymbolsOf takes a locale name, so neither test switches
 * languages. The fixture resets the shared language and configuration tables around each test.
 */
#include "ui/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/configs.h"
#include "core/language.h"
#include "platform/store/memory_store.h"
#include "platform/world.h"

namespace trio {
namespace {

// Minus sign first, then group separator. Passed explicitly so the composite-format tests do not
// depend on the current language.
const NumberSymbols kEnglish{"-", ","};

// The current language decides the culture; each test starts from English.
class NumberFormatTest : public ::testing::Test {
 protected:
  // The language instance and the configuration tables are shared by the whole process, so
  // leftovers from an earlier test are cleared before English is chosen.
  NumberFormatTest() {
    world_.store = std::make_unique<engine::MemoryStore>();
    Configs::Clear();
    Language::ResetInstance();
    Language::GetInstance().Set(Language::kEnglish);
  }
  // This body runs before world_ is destroyed, so the language instance is reset while the store
  // still exists.
  ~NumberFormatTest() override {
    Language::ResetInstance();
    Configs::Clear();
  }
  engine::World world_;
};

// The comparison with 1000 is on the signed value, not on the magnitude: 1000 is grouped, while
// -1234567 is below the limit and stays without separators.
TEST_F(NumberFormatTest, ScoresArePlainBelowAThousandAndGroupedByTheLanguagesCultureFromThere) {
  const std::string nbsp = "\u00a0";
  const struct {
    int language;
    int64_t value;
    std::string shown;
  } cases[] = {
      {Language::kEnglish, 0, "0"},
      {Language::kEnglish, 999, "999"},
      {Language::kEnglish, 1000, "1,000"},
      {Language::kEnglish, 1234567, "1,234,567"},
      {Language::kEnglish, -5, "-5"},
      {Language::kEnglish, -1234567, "-1234567"},  // below 1000, so plain
      {Language::kRussian, 999, "999"},
      {Language::kRussian, 1000, "1" + nbsp + "000"},
      {Language::kRussian, 1234567, "1" + nbsp + "234" + nbsp + "567"},
      {Language::kRussian, -1234567, "-1234567"},
      {Language::kIndonesian, 1234567, "1.234.567"},
      {Language::kPortuguese, 1000, "1.000"},
      {Language::kPortuguese, 1234567, "1.234.567"},
      {Language::kJapanese, 1234567, "1,234,567"},
      {Language::kChineseSimplified, 1234567, "1,234,567"},
      {Language::kChineseTraditional, 1234567, "1,234,567"},
      {43, 1234567, "1,234,567"},  // a language without texts reads English, and writes it
      {Language::kEnglish, std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
  };
  for (const auto& c : cases) {
    // Set again for each row, so no row depends on the language left by the one before it.
    Language::GetInstance().Set(c.language);
    EXPECT_EQ(FormatScore(c.value), c.shown) << c.language << " " << c.value;
  }
}

// Unlike scores, these are padded to three digits and grouped on both sides of zero. The sign is
// not counted as a digit.
TEST_F(NumberFormatTest, GroupedNumbersKeepThreeDigitsAndTheCulturesSigns) {
  EXPECT_EQ(FormatGrouped(5), "005");
  EXPECT_EQ(FormatGrouped(0), "000");
  EXPECT_EQ(FormatGrouped(-1234567), "-1,234,567");
  // The magnitude of the smallest int64_t does not fit in int64_t, so simply negating the value
  // before writing its digits would overflow.
  EXPECT_EQ(FormatGrouped(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
  Language::GetInstance().Set(Language::kPortuguese);
  EXPECT_EQ(FormatGrouped(-1234567), "-1.234.567");
  Language::GetInstance().Set(Language::kRussian);
  EXPECT_EQ(FormatGrouped(-1000), "-1\u00a0000");
}

// Two digits are a minimum: 123 is not cut and -5 pads to "-05". The countdown has no hours field:
// 599 is 9 * 60 + 59, giving "09:59", and 3600 gives "60:00".
TEST_F(NumberFormatTest, TheScreensFormatsWriteWhatTheySay) {
  EXPECT_EQ(FormatTwoDigits(5), "05");
  EXPECT_EQ(FormatTwoDigits(0), "00");
  EXPECT_EQ(FormatTwoDigits(123), "123");
  EXPECT_EQ(FormatTwoDigits(-5), "-05");
  EXPECT_EQ(FormatCountdown(599), "09:59");
  EXPECT_EQ(FormatCountdown(0), "00:00");
  EXPECT_EQ(FormatCountdown(3600), "60:00");
  EXPECT_EQ(FormatProgress(3, 10), "3/10");
  EXPECT_EQ(FormatProgress(1500, 2000), "1500/2000");  // never grouped
  EXPECT_EQ(FormatBonus(50), "+50");
  EXPECT_EQ(FormatInteger(-42), "-42");
}

// A comma between digit placeholders turns grouping on, and each zero forces a digit: "#,#00"
// writes 7 as "07", while a lone "#" writes nothing for 0. Doubled braces are literal, so
// "{{{0}}}" is an opening brace, the number and a closing brace.
TEST_F(NumberFormatTest, CompositeFormatsFromScenes) {
  const struct {
    const char* format;
    int64_t a, b;
    const char* shown;
  } cases[] = {
      {"{0}", 1234, 0, "1234"},
      {"{0:0,00}", 1234, 0, "1,234"},
      {"{0:#,##0}", 0, 0, "0"},
      {"{0:#,##0}", 1234567, 0, "1,234,567"},
      {"{0:#,#00}", 7, 0, "07"},
      {"{0:#}", 0, 0, ""},
      {"{0:000}", 42, 0, "042"},
      {"{0:d3}", 7, 0, "007"},
      {"{0:D}", 7, 0, "7"},
      {"{1}-{0}", 1, 2, "2-1"},
      {"{0:D2}:{1:D2}", 9, 59, "09:59"},
      {"{{{0}}}", 7, 0, "{7}"},
      {"x {0} y", 7, 0, "x 7 y"},
      {"no number", 7, 0, "no number"},
      {"{0}级", 5, 0, "5级"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Both numbers are passed for every row, so a format that uses only one of them, or neither,
    // must still be accepted.
    std::optional<std::string> shown = FormatNumbers(c.format, {c.a, c.b}, kEnglish, &error);
    ASSERT_TRUE(shown.has_value()) << c.format << ": " << error;
    EXPECT_EQ(*shown, c.shown) << c.format;
  }
}

// "{1}" is well formed but refused here because a single number is passed, leaving 0 as the only
// valid index.
TEST_F(NumberFormatTest, MalformedFormatsAreRefusedWithAReason) {
  const char* cases[] = {"{",      "}",      "{0",    "{a}",     "{}",      "{1}",    "{0:X}",
                         "{0:0,}", "{0:,0}", "{0,5}", "{0:D2x}", "{0:D99}", "{0:0.0}"};
  for (const char* format : cases) {
    std::string error;
    EXPECT_FALSE(FormatNumbers(format, {1}, kEnglish, &error).has_value()) << format;
    // The message must quote the format, so that a bad string can be found in the scene that holds
    // it.
    EXPECT_NE(error.find(format), std::string::npos) << error;
    std::string checked;
    EXPECT_FALSE(IsNumberFormat(format, 1, checked)) << format;
    EXPECT_FALSE(checked.empty());
  }
  std::string error;
  EXPECT_TRUE(IsNumberFormat("{0:0,00}", 1, error)) << error;
  // The second argument is how many numbers will be supplied; with 1, the index in "{1}" is out of
  // range.
  EXPECT_FALSE(IsNumberFormat("{0}/{1}", 1, error));
}

TEST_F(NumberFormatTest, TheLevelIsWrittenInTheCurrentLanguage) {
  EXPECT_EQ(FormatLevel(5), "Level 5");  // no table: the English words
  // The row is the id followed by one text per language; Simplified Chinese reads the first text
  // and Russian the last.
  Configs::TLanguages.Put("TXT_NO_60031", {"TXT_NO_60031", "{0}级", "{0}級", "Level {0}", "Level {0}",
                                           "लेवल {0}", "Nível {0}", "レベル{0}", "Уровень {0}"});
  EXPECT_EQ(FormatLevel(120), "Level 120");
  Language::GetInstance().Set(Language::kRussian);
  EXPECT_EQ(FormatLevel(5), "Уровень 5");
  Language::GetInstance().Set(Language::kChineseSimplified);
  EXPECT_EQ(FormatLevel(5), "5级");
  // A broken translation falls back to the English words rather than to nothing.
  Configs::TLanguages.Put("TXT_NO_60031", {"TXT_NO_60031", "{0级", "", "", "", "", "", "", ""});
  // Simplified Chinese is still current, so the text read is the one with the unclosed brace.
  EXPECT_EQ(FormatLevel(5), "Level 5");
}

// Runs without the fixture because the symbols depend on the locale name alone. An unknown name
// still yields usable symbols instead of failing.
TEST(NumberSymbolsTest, IcuLocalesGiveTheirSigns) {
  EXPECT_EQ(NumberSymbolsOf("en").group, ",");
  EXPECT_EQ(NumberSymbolsOf("pt").group, ".");
  EXPECT_EQ(NumberSymbolsOf("ru").group, "\u00a0");
  EXPECT_EQ(NumberSymbolsOf("ru").minus, "-");
  EXPECT_EQ(NumberSymbolsOf("not a locale").group, ",");  // ICU's root symbols
}

}  // namespace
}  // namespace trio
