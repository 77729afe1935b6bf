/*
 * Checks how the game's single Language instance picks its language at the start of a run, and how
 * text, font and stored choice follow a later Set. The instance is kept between calls, so a new
 * run is imitated by dropping it and asking for it again over the same store. What a start yields
 * depends on the stored number first and the locale in LC_ALL second. Texts come from one record
 * whose columns name themselves, so an expected "a:PT" shows which column was read.
 */
#include "core/language.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/configs.h"
#include "core/language_test_support.h"
#include "core/stored_keys.h"
#include "platform/log/dev_log.h"
#include "platform/store/memory_store.h"
#include "platform/temp_dir.h"
#include "platform/world.h"

namespace trio {
namespace {

using testing_support::DeviceLocale;
using testing_support::PutColumnsRecord;

// Members are built before the constructor body runs, so locale and world are in place when the
// instance is dropped. The destructor body runs before the members go, so the instance is dropped
// while the world still exists.
class LanguageTest : public ::testing::Test {
 protected:
  LanguageTest() {
    world_.store = std::make_unique<engine::MemoryStore>();
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    Configs::Clear();
    PutColumnsRecord("TXT_NO_90001", "a");
    Language::ResetInstance();
  }
  ~LanguageTest() override {
    Language::ResetInstance();
    Configs::Clear();
  }
  // A new run over the same store.
  Language& Restart() {
    Language::ResetInstance();
    return Language::GetInstance();
  }
  bool Stored() { return world_.store->HasKey(StoredKeys::LanguageId.name()); }
  // No case here stores -999, so a missing value cannot pass for a stored one.
  int StoredValue() { return world_.store->GetInt(StoredKeys::LanguageId.name(), -999); }

  DeviceLocale device_{"en_US.UTF-8"};
  engine::World world_;
};

struct DeviceCase {
  const char* locale;
  int device;   // the system-language number of the device
  int current;  // the language the run starts in
  const char* shown;
};

TEST_F(LanguageTest, TheDevicesLanguageDecidesUntilThePlayerChooses) {
  // The device number and the starting language can differ: plain "zh" reports 6 but starts in 40,
  // and fr_FR reports 42 but starts in 10. Language 41 keeps its own number yet shows the ZH_CN
  // column, not ZH_TW.
  const DeviceCase cases[] = {
      {"zh_CN.UTF-8", 40, 40, "a:ZH_CN"}, {"zh_SG", 40, 40, "a:ZH_CN"}, {"zh", 6, 40, "a:ZH_CN"},
      {"zh_TW.UTF-8", 41, 41, "a:ZH_CN"}, {"zh_HK", 41, 41, "a:ZH_CN"}, {"zh_Hant", 41, 41, "a:ZH_CN"},
      {"en_GB", 10, 10, "a:EN"},          {"id_ID", 20, 20, "a:ID"},    {"ja_JP.UTF-8", 22, 22, "a:JP"},
      {"pt_BR", 28, 28, "a:PT"},          {"pt_PT", 28, 28, "a:PT"},    {"ru_RU.UTF-8", 30, 30, "a:RU"},
      {"fr_FR", 42, 10, "a:EN"},          {"hi_IN", 42, 10, "a:EN"},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.locale);
    device_.Set(c.locale);
    EXPECT_EQ(Language::DeviceLanguage(), c.device);
    EXPECT_EQ(Restart().Id(), c.current);
    EXPECT_EQ(Language::GetText("TXT_NO_90001"), c.shown);
    EXPECT_FALSE(Stored());  // nothing is stored until the player picks
  }
}

TEST_F(LanguageTest, AStoredChoiceOutranksTheDeviceAndStartsTheNextRun) {
  device_.Set("ru_RU.UTF-8");
  // The device is Russian so that the two outcomes can be told apart: 14 and 42 count as choices
  // and start in English (10), while 43 and -1 fall through to the device and give 30.
  const struct {
    int stored;
    int current;
  } cases[] = {{6, 40},  {10, 10}, {20, 20}, {22, 22}, {28, 28}, {30, 30},
               {40, 40}, {41, 41}, {14, 10}, {42, 10}, {43, 30}, {-1, 30}};
  // A number the engine has no language for is no choice: the device decides.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    world_.store->SetInt(StoredKeys::LanguageId.name(), c.stored);
    EXPECT_EQ(Restart().Id(), c.current);
    EXPECT_EQ(StoredValue(), c.stored);  // starting never rewrites the choice
  }
  // A value of another kind is no choice at all.
  world_.store->SetString(StoredKeys::LanguageId.name(), "28");
  // Reading the text "28" as a number would start in Portuguese; Russian shows that the device
  // decided.
  EXPECT_EQ(Restart().Id(), Language::kRussian);
}

TEST_F(LanguageTest, EveryLanguageReadsItsColumn) {
  const struct {
    int id;
    const char* shown;
  } cases[] = {{6, "a:ZH_CN"}, {40, "a:ZH_CN"}, {41, "a:ZH_CN"}, {10, "a:EN"}, {20, "a:ID"}, {22, "a:JP"},
               {28, "a:PT"},   {30, "a:RU"},    {43, "a:EN"},    {14, "a:EN"}, {0, "a:EN"}};
  // Set takes effect on the living instance without a restart. Here 43 reads the EN column,
  // whereas a stored 43 is passed over at the next start.
  for (const auto& c : cases) {
    Language::GetInstance().Set(c.id);
    EXPECT_EQ(Language::GetText("TXT_NO_90001"), c.shown) << c.id;
  }
}

TEST_F(LanguageTest, AnIdTheTableLacksShowsAsAnError) {
  EXPECT_EQ(Language::GetText("TXT_NO_99999"), "ERROR NO TXT_NO_99999");
  EXPECT_EQ(Language::GetText(""), "ERROR NO ");
  // Emptying the table makes an id that was present a moment ago fail like an unknown one.
  Configs::Clear();
  EXPECT_EQ(Language::GetText("TXT_NO_90001"), "ERROR NO TXT_NO_90001");
}

TEST_F(LanguageTest, SetStoresTheChoiceAndRunsTheChangeEventInJoiningOrder) {
  struct Listener {
    std::vector<std::string>* calls;
    // Reading a text inside the callback shows that the new language is already in force when the
    // event runs: Set(28) must yield "a:PT" here, not the earlier "a:EN".
    void OnChange() { calls->push_back("member:" + Language::GetText("TXT_NO_90001")); }
  };
  std::vector<std::string> calls;
  Listener listener{&calls};
  Language& language = Language::GetInstance();
  // A lambda can only be removed through its token, while a member listener is removed by naming
  // the same object and method again.
  const EventToken first = language.AddEvent([&] { calls.push_back("first"); });
  language.AddEvent(&listener, &Listener::OnChange);
  language.AddEvent([&] { calls.push_back("last"); });

  language.Set(28);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "member:a:PT", "last"}));
  EXPECT_EQ(StoredValue(), 28);

  calls.clear();
  language.RemoveEvent(first);
  language.RemoveEvent(&listener, &Listener::OnChange);
  language.Set(6);
  EXPECT_EQ(calls, (std::vector<std::string>{"last"}));
  EXPECT_EQ(StoredValue(), 6);  // stored as chosen, mapped only when the next run starts
  EXPECT_EQ(language.Id(), 6);
}

TEST_F(LanguageTest, APickedLanguageSurvivesARestart) {
  // These ids start as themselves; 6 would not fit here, because it comes back as 40.
  for (int id : {Language::kPortuguese, Language::kIndonesian, Language::kChineseTraditional}) {
    Language::GetInstance().Set(id);
    EXPECT_EQ(Restart().Id(), id);
    EXPECT_EQ(StoredValue(), id);
  }
  Language::GetInstance().Set(Language::kPortuguese);
  // The device is English, so Portuguese text after this can only come from the stored choice.
  Restart();
  EXPECT_EQ(Language::GetText("TXT_NO_90001"), "a:PT");
}

TEST_F(LanguageTest, RussianUsesItsOwnFont) {
  device_.Set("ru_RU");
  EXPECT_EQ(Restart().GetFont(), "font/font_ru");
  Language::GetInstance().Set(Language::kEnglish);
  EXPECT_EQ(Language::GetFont(), "font/font_common");
  Language::GetInstance().Set(Language::kRussian);
  EXPECT_EQ(Language::GetFont(), "font/font_ru");
  for (int id : {6, 20, 22, 28, 40, 41, 43}) {
    Language::GetInstance().Set(id);
    EXPECT_EQ(Language::GetFont(), "font/font_common") << id;
  }
}

TEST_F(LanguageTest, AMissingFontResourceLeavesNoFontAndIsLogged) {
  ::testing_support::TempDir assets;
  assets.Write("font/font_common.json", "{}");
  // Replaces the fixture's assets with a folder that holds the common font alone, so loading the
  // Russian one has to fail.
  world_.resources = std::make_unique<engine::Resources>(assets.path());
  engine::DevLog::ClearRecent();
  Language::GetInstance().Set(Language::kRussian);
  // The font becomes empty instead of staying on one that suits another language.
  EXPECT_EQ(Language::GetFont(), "");
  ASSERT_FALSE(engine::DevLog::Recent().empty());
  EXPECT_NE(engine::DevLog::Recent().back().find("font/font_ru"), std::string::npos);
  // The failure does not stick: the next language whose font exists gets it.
  Language::GetInstance().Set(Language::kJapanese);
  EXPECT_EQ(Language::GetFont(), "font/font_common");
}

// Runs without the fixture, so no world is set up and the reset steps are done by hand at both
// ends; otherwise the Russian instance and the record would leak into the next test.
TEST(LanguageWithoutWorldTest, WorksFromTheDeviceAloneAndStoresNothing) {
  DeviceLocale device("ja_JP");
  Configs::Clear();
  PutColumnsRecord("TXT_NO_90001", "a");
  Language::ResetInstance();
  EXPECT_EQ(Language::GetInstance().Id(), Language::kJapanese);
  EXPECT_EQ(Language::GetFont(), "");  // no assets to load it from
  Language::GetInstance().Set(Language::kRussian);
  EXPECT_EQ(Language::GetText("TXT_NO_90001"), "a:RU");
  Language::ResetInstance();
  Configs::Clear();
}

}  // namespace
}  // namespace trio
