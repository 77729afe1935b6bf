/*
 * Checks how the user's language is found. Two parsers turn POSIX names and language tags into a
 * LocaleName with language, script and region, and Tag() joins these with hyphens or gives an
 * empty string when no language was named. SystemLocale looks through environment variables with a
 * lookup function it is given, then falls back on ICU's default locale. That default is shared by
 * the whole process, so the fixture pins it before each test and puts it back afterwards.
 */
#include "platform/system_locale.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <map>
#include <string>

namespace engine {
namespace {

struct NameCase {
  const char* input;
  const char* tag;
};

TEST(SystemLocaleTest, PosixNamesGiveTheLanguageScriptAndRegion) {
  // The encoding after the dot is dropped. The part after @ counts only if it names a script:
  // latin becomes Latn and moves in front of the region, while euro disappears.
  const NameCase cases[] = {
      {"zh_CN.UTF-8", "zh-CN"},
      {"zh_TW", "zh-TW"},
      {"ja_JP", "ja-JP"},
      {"pt_BR.ISO-8859-1", "pt-BR"},
      {"ru", "ru"},
      {"sr_RS@latin", "sr-Latn-RS"},
      {"de_DE.UTF-8@euro", "de-DE"},
      {"EN_us", "en-US"},
      {"zh_Hant_HK.UTF-8", "zh-Hant-HK"},
      // No language named: the C locale, junk, nothing.
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"english", ""},
      {"1_US", ""},
  };
  for (const NameCase& c : cases) EXPECT_EQ(ParsePosixLocale(c.input).Tag(), c.tag) << c.input;
}

TEST(SystemLocaleTest, TagsAndIcuIdsKeepTheirSubtagsAndDropVariants) {
  // A region is two letters or three digits, so 419 stays and 12 is dropped, leaving "en".
  const NameCase cases[] = {
      {"zh-Hant-TW", "zh-Hant-TW"}, {"zh_Hans_CN", "zh-Hans-CN"},
      {"en_US_POSIX", "en-US"},     {"es-419", "es-419"},
      {"pt-br-u-nu-latn", "pt-BR"}, {"und", ""},
      {"zh-hant", "zh-Hant"},       {"en-12", "en"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(ParseLocaleTag(c.input).Tag(), c.tag) << c.input;
  const LocaleName parts = ParseLocaleTag("zh_Hant_TW");
  EXPECT_EQ(parts.language, "zh");
  EXPECT_EQ(parts.script, "Hant");
  EXPECT_EQ(parts.region, "TW");
}

// The environment of one case; ICU's default locale is pinned for the cases that reach it.
class SystemLocaleEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = icu::Locale::getDefault();
    // ICU calls do nothing when the status passed in already holds an error, so it has to start as
    // U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("pt_BR"), status);
    ASSERT_TRUE(U_SUCCESS(status));
  }
  void TearDown() override {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(saved_, status);
  }
  // The lookup gives null for a variable that is not set, as getenv does. The pointers it returns
  // lead into env, which lives until the call is over.
  std::string Resolve(std::map<std::string, std::string> env) {
    return SystemLocale([&env](const char* name) -> const char* {
             auto it = env.find(name);
             return it == env.end() ? nullptr : it->second.c_str();
           })
        .Tag();
  }
  icu::Locale saved_;
};

TEST_F(SystemLocaleEnvironmentTest, TheFirstSetVariableDecides) {
  EXPECT_EQ(Resolve({{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "zh_CN"}}), "ja-JP");
  EXPECT_EQ(Resolve({{"LC_MESSAGES", "ru_RU"}, {"LANG", "zh_CN"}}), "ru-RU");
  EXPECT_EQ(Resolve({{"LANG", "zh_TW.UTF-8"}}), "zh-TW");
  // An empty variable counts as not set.
  EXPECT_EQ(Resolve({{"LC_ALL", ""}, {"LANG", "id_ID"}}), "id-ID");
}

TEST_F(SystemLocaleEnvironmentTest, WithoutANamedLanguageIcusDefaultAnswers) {
  EXPECT_EQ(Resolve({}), "pt-BR");
  // "C" overrides the variables after it, as it does for every program; ICU then answers.
  EXPECT_EQ(Resolve({{"LC_ALL", "C.UTF-8"}, {"LANG", "ru_RU"}}), "pt-BR");
}

}  // namespace
}  // namespace engine
