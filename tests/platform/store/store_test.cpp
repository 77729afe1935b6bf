// The same behaviour from every store: the in-memory one used by unit tests must not hide a
// fault of the one on disk or the one in a browser's storage, nor the other way round.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/log/dev_log.h"
#include "platform/store/fake_item_area.h"
#include "platform/store/item_store.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/temp_dir.h"

namespace engine {
namespace {

// Declared without a body, so a store type added to the list below without its own maker fails to
// compile.
template <class Store>
struct StoreMaker;

template <>
struct StoreMaker<MemoryStore> {
  std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryStore>(); }
};

template <>
struct StoreMaker<SqliteStore> {
  // The directory belongs to the maker, so the file stays in place for as long as the test holds
  // the maker.
  testing_support::TempDir dir;
  std::unique_ptr<KeyValueStore> Make() {
    std::string error;
    auto store = SqliteStore::Open(dir.File("save.db"), error);
    EXPECT_TRUE(store) << error;
    return store;
  }
};

template <>
struct StoreMaker<ItemStore> {
  std::unique_ptr<KeyValueStore> Make() {
    auto items = std::make_shared<store_testing::FakeItems>();
    return std::make_unique<ItemStore>(std::make_unique<store_testing::FakeItemArea>(items), "trio/");
  }
};

template <class Store>
class StoreTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so store() can dereference the pointer
  // without a check.
  void SetUp() override {
    store_ = maker_.Make();
    ASSERT_TRUE(store_);
  }
  KeyValueStore& store() { return *store_; }

 private:
  // Must stay above store_: members are destroyed in reverse order, so the store closes its file
  // before the maker removes the directory around it.
  StoreMaker<Store> maker_;
  std::unique_ptr<KeyValueStore> store_;
};

using StoreTypes = ::testing::Types<MemoryStore, SqliteStore, ItemStore>;
// Each TYPED_TEST below is compiled and run once for each type in the list.
TYPED_TEST_SUITE(StoreTest, StoreTypes);

TYPED_TEST(StoreTest, MissingKeysGiveTheCallersDefault) {
  // The base class depends on the template parameter, so its members are found only through
  // this->.
  KeyValueStore& s = this->store();
  EXPECT_EQ(s.GetInt("LocalData_Lv", 1), 1);
  EXPECT_EQ(s.GetFloat("LocalData_OldPosX", -2.5f), -2.5f);
  EXPECT_EQ(s.GetString("LocalData_OldScore", "0,0,0"), "0,0,0");
  EXPECT_FALSE(s.HasKey("LocalData_Lv"));
}

TYPED_TEST(StoreTest, EachKindReadsBackOnlyAsItsOwnKind) {
  KeyValueStore& s = this->store();
  s.SetInt("i", 42);
  s.SetFloat("f", 3.25f);
  // A string that looks like a number: reading it as an int below must still give the default.
  s.SetString("s", "7");
  EXPECT_EQ(s.GetInt("i", -1), 42);
  EXPECT_EQ(s.GetFloat("f", -1), 3.25f);
  EXPECT_EQ(s.GetString("s", "d"), "7");
  // No conversion between kinds: another kind is as good as missing.
  EXPECT_EQ(s.GetFloat("i", -1), -1);
  EXPECT_EQ(s.GetString("i", "d"), "d");
  EXPECT_EQ(s.GetInt("f", -1), -1);
  EXPECT_EQ(s.GetString("f", "d"), "d");
  EXPECT_EQ(s.GetInt("s", -1), -1);
  EXPECT_EQ(s.GetFloat("s", -1), -1);
  EXPECT_TRUE(s.HasKey("i") && s.HasKey("f") && s.HasKey("s"));
}

TYPED_TEST(StoreTest, OverwritingWithAnotherKindReplacesTheValue) {
  KeyValueStore& s = this->store();
  s.SetInt("k", 5);
  s.SetString("k", "five");
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetString("k", ""), "five");
  // A store that kept the kinds apart could leave the older string behind, so the old kind is read
  // again after each change.
  s.SetFloat("k", 0.5f);
  EXPECT_EQ(s.GetString("k", "d"), "d");
  EXPECT_EQ(s.GetFloat("k", 0), 0.5f);
  s.SetInt("k", 6);
  s.SetInt("k", 7);
  EXPECT_EQ(s.GetInt("k", -1), 7);
}

TYPED_TEST(StoreTest, EmptyStringIsAValueNotAMissingKey) {
  KeyValueStore& s = this->store();
  s.SetString("LocalData_OldGame", "");
  EXPECT_TRUE(s.HasKey("LocalData_OldGame"));
  EXPECT_EQ(s.GetString("LocalData_OldGame", "default"), "");
  // The empty string is a valid key as well as a valid value.
  s.SetString("", "empty key");
  EXPECT_EQ(s.GetString("", "d"), "empty key");
}

TYPED_TEST(StoreTest, StringsKeepEveryByte) {
  KeyValueStore& s = this->store();
  // The length 3 keeps the zero byte and the b after it; without it the string would end at "a".
  const std::string texts[] = {"钻石 Алмаз हीरा 🎉", std::string("a\0b", 3), "x'); DROP TABLE kv; --", "1,2,3",
                               std::string(100000, 'z')};
  for (const std::string& t : texts) {
    s.SetString(t, t);  // as key and as value: neither is ever spliced into SQL
    EXPECT_EQ(s.GetString(t, "missing"), t);
  }
  EXPECT_TRUE(s.HasKey("x'); DROP TABLE kv; --"));
}

TYPED_TEST(StoreTest, NumbersKeepTheirLimits) {
  KeyValueStore& s = this->store();
  for (int32_t v : {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX}) {
    // The default 123 is none of the values tried, so a value that was not stored cannot pass.
    s.SetInt("i", v);
    EXPECT_EQ(s.GetInt("i", 123), v);
  }
  // FLT_TRUE_MIN turns to 0 if small values are flushed, and 1/3 changes if it is written as text
  // with too few digits.
  for (float v : {-FLT_MAX, -0.0f, FLT_TRUE_MIN, 1.0f / 3.0f, FLT_MAX, INFINITY}) {
    s.SetFloat("f", v);
    const float back = s.GetFloat("f", 123);
    EXPECT_EQ(back, v);
    // -0.0f equals 0.0f, so the comparison above would not notice a lost sign.
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
}

TYPED_TEST(StoreTest, NanIsRefusedAndLoggedKeepingTheOldValue) {
  KeyValueStore& s = this->store();
  s.SetFloat("f", 2.0f);
  // Cleared so that the last line found below must come from the refused write.
  DevLog::ClearRecent();
  s.SetFloat("f", NAN);
  EXPECT_EQ(s.GetFloat("f", 0), 2.0f);
  ASSERT_FALSE(DevLog::Recent().empty());
  EXPECT_NE(DevLog::Recent().back().find("NaN"), std::string::npos);
}

TYPED_TEST(StoreTest, DeleteAllErasesEveryKind) {
  KeyValueStore& s = this->store();
  s.SetInt("a", 1);
  s.SetFloat("b", 2);
  s.SetString("c", "3");
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("a") || s.HasKey("b") || s.HasKey("c"));
  EXPECT_EQ(s.GetInt("a", -1), -1);
  // A store that drops more than its entries, such as its table, would fail on this write.
  s.SetInt("a", 9);  // still usable afterwards
  EXPECT_EQ(s.GetInt("a", -1), 9);
}

}  // namespace
}  // namespace engine
