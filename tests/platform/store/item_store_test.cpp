// The store in a browser's storage: the items it leaves (other pages and tools read them), values
// that are not ours, a full storage, and pages closed in the middle of a commit.
#include "platform/store/item_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/log/dev_log.h"
#include "platform/store/fake_item_area.h"
#include "platform/store/item_coding.h"

namespace engine {
namespace {

using store_testing::FakeItemArea;
using store_testing::FakeItems;
using namespace std::string_literals;

// Runs stores on items held in memory by the fixture, so a store can be closed and another opened
// on what it left, as when a page is reloaded. Tests write through a store, then look at the raw
// items or at what a new store reads from them; some plant items by hand or limit the area first.
class ItemStoreTest : public ::testing::Test {
 protected:
  // Each call makes a new store and a new area on the same shared items, so only what was really
  // written to the items carries over.
  std::unique_ptr<ItemStore> Open() {
    return std::make_unique<ItemStore>(std::make_unique<FakeItemArea>(items_), "trio/");
  }
  std::string Item(const std::string& name) const {
    const auto it = items_->items.find(name);
    return it == items_->items.end() ? "<none>" : it->second;
  }
  // The map is ordered by name, so the listing does not depend on the order of the writes.
  std::string AllItems() const {
    std::string all;
    for (const auto& [name, text] : items_->items) all += name + "=" + text + "\n";
    return all;
  }

  std::shared_ptr<FakeItems> items_ = std::make_shared<FakeItems>();
};

TEST_F(ItemStoreTest, EachKeyIsOneItemHoldingItsKindAndText) {
  {
    auto store = Open();
    store->SetInt("LocalData_Diamond", 15);
    store->SetFloat("LocalData_OldPosX", -12.5f);
    store->SetString("LocalData_OldScore", "0,0,7");
    // Neither this key nor this value is valid UTF-8, so both are stored as hex: the name after
    // "x:" as ff 20 6b 65 79, the value after "x" as fe 41.
    store->SetString("\xff key", "\xfe\x41");
  }
  EXPECT_EQ(AllItems(),
            "trio/k:LocalData_Diamond=i15\n"
            "trio/k:LocalData_OldPosX=f-12.5\n"
            "trio/k:LocalData_OldScore=s0,0,7\n"
            "trio/x:ff206b6579=xfe41\n");
  // The first store is gone by now, so these values can only come from the items.
  auto store = Open();
  EXPECT_EQ(store->GetInt("LocalData_Diamond", 0), 15);
  EXPECT_EQ(store->GetFloat("LocalData_OldPosX", 0), -12.5f);
  EXPECT_EQ(store->GetString("LocalData_OldScore", ""), "0,0,7");
  EXPECT_EQ(store->GetString("\xff key", ""), "\xfe\x41");
}

TEST_F(ItemStoreTest, TextsThatAreNoValueOfOursReadAsTheDefault) {
  const struct {
    const char* text;
    std::optional<StoredValue> value;
  } cases[] = {
      {"i-2147483648", INT32_MIN},
      {"i2147483647", INT32_MAX},
      {"i2147483648", std::nullopt},
      {"i-2147483649", std::nullopt},
      {"i12a", std::nullopt},
      {"i", std::nullopt},
      {"i 1", std::nullopt},
      {"i+1", std::nullopt},
      {"f0.25", 0.25f},
      {"f-inf", -INFINITY},
      {"fnan", std::nullopt},
      {"f", std::nullopt},
      {"f 1", std::nullopt},
      {"f1.5x", std::nullopt},
      {"s", std::string()},
      {"s12", std::string("12")},
      {"x41", std::string("A")},
      {"x414", std::nullopt},
      {"x4g", std::nullopt},
      {"q1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeStoredValue(c.text), c.value) << c.text;
    items_->items["trio/k:key"] = c.text;
    DevLog::ClearRecent();
    auto store = Open();
    // The key counts as present even when its text cannot be read; only the getters fall back to
    // the default.
    EXPECT_TRUE(store->HasKey("key")) << c.text;
    // Null both for an unreadable text and for a value of another kind, and GetInt must return its
    // default of 77 in either case.
    const int32_t* i = c.value ? std::get_if<int32_t>(&*c.value) : nullptr;
    EXPECT_EQ(store->GetInt("key", 77), i ? *i : 77) << c.text;
    if (!c.value) {
      EXPECT_EQ(store->GetString("key", "d"), "d") << c.text;
      // GetInt and GetString have both met the bad text by now, but it is logged only once.
      ASSERT_EQ(DevLog::Recent().size(), 1u) << c.text;
      EXPECT_NE(DevLog::Recent()[0].find("\"key\""), std::string::npos);
    }
  }
}

TEST_F(ItemStoreTest, ItemsOfOtherPrefixesAndForeignNamesAreLeftAlone) {
  items_->items["other/k:LocalData_Lv"] = "i3";
  // Under the store's prefix but without the "k:" or "x:" that marks a key, so it is not readable
  // as one, though DeleteAll still removes it.
  items_->items["trio/garbage"] = "i3";
  auto store = Open();
  EXPECT_FALSE(store->HasKey("LocalData_Lv"));
  EXPECT_FALSE(store->HasKey("garbage"));
  store->DeleteAll();
  EXPECT_EQ(Item("other/k:LocalData_Lv"), "i3");
  EXPECT_EQ(Item("trio/garbage"), "<none>") << "delete-all clears everything under the prefix";
}

TEST_F(ItemStoreTest, FrameWritesReachTheAreaTogetherWhenTheFrameEnds) {
  auto store = Open();
  {
    FrameWrites frame(store.get());
    store->SetInt("a", 1);
    store->SetString("b", "two");
    EXPECT_EQ(store->GetString("b", ""), "two") << "the frame reads its own writes";
    EXPECT_TRUE(items_->items.empty());
  }
  EXPECT_EQ(AllItems(), "trio/k:a=i1\ntrio/k:b=stwo\n");
  store->SetInt("c", 3);  // outside a frame: saved at once
  EXPECT_EQ(Item("trio/k:c"), "i3");
}

// A full storage keeps the frame's writes: the game goes on reading them, the area keeps the
// last frame that was saved, and later frames try again until there is room.
TEST_F(ItemStoreTest, AFrameThatCannotBeSavedIsKeptAndRetriedUntilThereIsRoom) {
  auto store = Open();
  {
    FrameWrites frame(store.get());
    store->SetString("LocalData_OldScore", "220,0,0");
    store->SetInt("LocalData_Diamond", 5);
  }
  const std::string saved = AllItems();
  int notices = 0;
  store->SetSaveFailedHandler([&notices] { ++notices; });
  // Leaves 200 bytes of room, while the eight task texts of the frame below need 480 for their
  // contents alone.
  items_->capacity = items_->Used() + 200;
  DevLog::ClearRecent();
  for (int frame = 0; frame < 4; ++frame) {
    FrameWrites writes(store.get());
    store->SetString("LocalData_OldScore", "400,0,0");
    // The value changes with every frame, so the 12 read afterwards (9 + 3) shows that the newest
    // of the unsaved writes is the one kept.
    store->SetInt("LocalData_Diamond", 9 + frame);
    for (int i = 0; i < 8; ++i) store->SetString("LocalData_Task_" + std::to_string(i), std::string(60, 'x'));
  }
  EXPECT_EQ(store->GetString("LocalData_OldScore", ""), "400,0,0");
  EXPECT_EQ(store->GetInt("LocalData_Diamond", 0), 12);
  EXPECT_TRUE(store->HasKey("LocalData_Task_3"));
  EXPECT_TRUE(store->HasUnsavedWrites());
  EXPECT_NE(store->saveError().find("quota"), std::string::npos) << store->saveError();
  EXPECT_EQ(notices, 1) << "one notice per run of failures, not one a frame";
  int failureLines = 0;
  // rfind from position 0 matches only at the start of the line; the comparison adds 1 for a match
  // and 0 otherwise.
  for (const std::string& line : DevLog::Recent()) failureLines += line.rfind("store: cannot write", 0) == 0;
  EXPECT_EQ(failureLines, 1);
  // What a reload would read now: the last saved frame, whatever the failed commits left.
  EXPECT_EQ(Open()->GetString("LocalData_OldScore", ""), "220,0,0");

  items_->capacity = SIZE_MAX;
  { FrameWrites nothingNew(store.get()); }
  // The frame just ended wrote nothing itself, so ending it was enough to save what the earlier
  // frames had left.
  EXPECT_FALSE(store->HasUnsavedWrites());
  EXPECT_TRUE(store->saveError().empty());
  EXPECT_EQ(Item("trio/k:LocalData_OldScore"), "s400,0,0");
  EXPECT_EQ(Item("trio/k:LocalData_Diamond"), "i12");
  EXPECT_EQ(Item(store->journalName()), "<none>");
  EXPECT_NE(saved, AllItems());
}

// The page may close after any single change of a commit: the next start reads either the frame
// before or the whole frame, never a part of one.
TEST_F(ItemStoreTest, APageClosedMidCommitLeavesAWholeFrameOrNone) {
  // With 0 no change of the commit reaches the items; with 1 only the journal does, and the next
  // start has to do the rest from it.
  for (size_t changes = 0; changes <= 6; ++changes) {
    items_ = std::make_shared<FakeItems>();
    {
      auto store = Open();
      store->SetInt("a", 1);
      store->SetInt("b", 1);
      store->SetInt("c", 1);
      // Set after the three writes above, which are saved at once outside a frame, so that only
      // changes of the commit are counted.
      items_->changesLeft = changes;
      // Declared after the store and so destroyed before it: the commit runs at the closing brace
      // while the store still exists.
      FrameWrites frame(store.get());
      store->DeleteAll();
      store->SetInt("a", 2);
      store->SetString("d", "2");
    }
    // The next start must be able to change items again, since it finishes the commit and removes
    // the journal.
    items_->changesLeft = SIZE_MAX;
    auto store = Open();
    // The value of "a" decides which frame was read, and the other keys have to agree with it: in
    // the new frame "d" exists and "b" and "c" are deleted.
    const bool whole = store->GetInt("a", 0) == 2;
    SCOPED_TRACE(changes);
    EXPECT_EQ(store->GetString("d", "-"), whole ? "2" : "-");
    EXPECT_EQ(store->GetInt("b", 0), whole ? 0 : 1);
    EXPECT_EQ(store->HasKey("c"), !whole);
    EXPECT_EQ(whole, changes > 0) << "once the journal is written the frame is kept";
    EXPECT_EQ(Item(store->journalName()), "<none>") << "the next start completes the commit";
    EXPECT_EQ(AllItems(), whole ? "trio/k:a=i2\ntrio/k:d=s2\n" : "trio/k:a=i1\ntrio/k:b=i1\ntrio/k:c=i1\n");
  }
}

TEST_F(ItemStoreTest, AnUnreadableJournalIsDroppedAndTheSavedItemsStay) {
  items_->items["trio/k:a"] = "i1";
  // A journal is a letter followed by names and texts, each with its length in front. These break
  // that in different ways: "W3:k:a" has no text, "W3:k:a9:i2" promises 9 bytes where 2 remain,
  // "W3:k:a2:q2" has an unknown kind and "Wx" no number for a length.
  for (const char* journal : {"", "Q", "W3:k:a", "W3:k:a9:i2", "W3:k:a2:q2", "W2:zz2:i2", "Wx:k:a2:i2"}) {
    items_->items["trio/journal"] = journal;
    DevLog::ClearRecent();
    auto store = Open();
    // Still 1, although several of the journals name "a" with the value 2: a journal that cannot
    // be read in full is not applied in part.
    EXPECT_EQ(store->GetInt("a", 0), 1) << journal;
    EXPECT_EQ(Item("trio/journal"), "<none>") << journal;
    ASSERT_FALSE(DevLog::Recent().empty());
    EXPECT_NE(DevLog::Recent().back().find("journal"), std::string::npos);
  }
}

TEST_F(ItemStoreTest, JournalsCarryEveryKindAndKey) {
  PendingWrites writes;
  writes.DeleteAll();
  writes.Put("a", 7);
  writes.Put("b:c", 0.5f);
  // The explicit lengths keep the NUL inside the key, where a plain literal would end. The key and
  // the text also hold characters that could be mistaken for separators.
  writes.Put(std::string("n\0l", 3), std::string("1:2\n", 4));
  writes.Put("\xc3", std::string("\xc3"));
  const std::string text = EncodeJournal(writes);
  // D carries the DeleteAll, then "3:k:a" is a name of 3 bytes and "2:i7" a text of 2. Because
  // lengths are given, the colons in "b:c" and "1:2" need no escaping. The s suffixes keep the
  // expected text whole past its NUL.
  EXPECT_EQ(text, "D3:k:a2:i7"s + "5:k:b:c4:f0.5"s + "5:k:n\0l5:s1:2\n"s + "4:x:c33:xc3"s);
  PendingWrites back;
  ASSERT_TRUE(DecodeJournal(text, back));
  EXPECT_TRUE(back.deletesAll());
  EXPECT_EQ(back.values(), writes.values());
}

}  // namespace
}  // namespace engine
