// The key-value store kept in a storage area of text items (a browser's local storage): one
// item a key, named by a prefix and the key ("trio/k:LocalData_Diamond"), holding the value's
// kind and text ("i15"). The same keys, kinds and stored texts as the store on disk, and the
// same reading rules: another kind, or a text that is no value of ours, reads as the default.
//
// A commit first writes every waiting write as one journal item, then the items themselves,
// then removes the journal: an area only sets one item at a time, and a page closed in the
// middle of a commit leaves the journal, which the next start applies again. So a frame's
// writes are saved together or not at all, like a transaction. A commit the area refuses
// (full) keeps the writes waiting and tries them again with every later commit, reported
// once per run of failures.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/item_area.h"
#include "platform/store/pending_writes.h"
#include "platform/store/persistent_store.h"

namespace engine {

class ItemStore final : public PersistentStore {
 public:
  // Reads every item under `prefix`; applies a journal a cut-short commit left.
  ItemStore(std::unique_ptr<ItemArea> area, std::string prefix);
  ~ItemStore() override;  // commits what waits
  ItemStore(const ItemStore&) = delete;
  ItemStore& operator=(const ItemStore&) = delete;

  int32_t GetInt(std::string_view key, int32_t defaultValue) override;
  void SetInt(std::string_view key, int32_t value) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteAll() override;
  void BeginFrameWrites() override;
  void CommitFrameWrites() override;

  bool HasUnsavedWrites() const override { return !pending_.empty(); }
  const std::string& saveError() const override { return pending_.saveError(); }
  void SetSaveFailedHandler(std::function<void()> handler) override {
    pending_.SetSaveFailedHandler(std::move(handler));
  }

  // The item names of a key and of the journal.
  std::string ItemName(std::string_view key) const;
  const std::string& journalName() const { return journalName_; }

 private:
  void Load();
  template <class T, class Default>
  T Read(std::string_view key, const Default& defaultValue) const;
  void Put(std::string_view key, StoredValue value);
  void Save();
  bool WriteItems(std::string& error);

  std::unique_ptr<ItemArea> area_;
  std::string prefix_;
  std::string journalName_;
  // What the area holds, as of the last commit; nullopt for an item that is no value of ours.
  std::map<std::string, std::optional<StoredValue>, std::less<>> saved_;
  PendingWrites pending_;
  bool frameWrites_ = false;
};

}  // namespace engine
