/*
 * Serves reads from memory: first from the waiting writes, then from a copy of the area's items
 * taken at construction. Writes join the waiting ones and are saved at once, or at
 * CommitFrameWrites while a frame is open. The in-memory copy changes only after a save has fully
 * succeeded, so until then the waiting writes must stay to answer reads.
 */
#include "platform/store/item_store.h"

#include <cmath>

#include "platform/log/dev_log.h"
#include "platform/store/item_coding.h"

namespace engine {

// journalName_ is built from prefix_, so prefix_ must stay declared before it in the class.
ItemStore::ItemStore(std::unique_ptr<ItemArea> area, std::string prefix)
    : area_(std::move(area)), prefix_(std::move(prefix)), journalName_(prefix_ + "journal") {
  Load();
}

ItemStore::~ItemStore() { CommitFrameWrites(); }

// Cannot clash with the journal's name: after the prefix, a key's item goes on with "k:" or "x:".
std::string ItemStore::ItemName(std::string_view key) const { return prefix_ + EncodeItemKey(key); }

void ItemStore::Load() {
  for (const std::string& name : area_->Names(prefix_)) {
    // The journal shares the prefix, so Names lists it among the items.
    if (name == journalName_) continue;
    std::optional<std::string> key = DecodeItemKey(std::string_view(name).substr(prefix_.size()));
    if (!key) {
      DevLog::Write("store: the item \"" + name + "\" is no key of ours, ignored");
      continue;
    }
    std::optional<StoredValue> value;
    if (std::optional<std::string> text = area_->Get(name)) value = DecodeStoredValue(*text);
    if (!value) DevLog::Write("store: the value of \"" + *key + "\" is no value of ours, read as missing");
    // An unreadable value is still entered, as nullopt: HasKey then finds the key while reads give
    // the default.
    saved_[std::move(*key)] = std::move(value);
  }
  const std::optional<std::string> journal = area_->Get(journalName_);
  if (!journal) return;
  PendingWrites interrupted;
  if (!DecodeJournal(*journal, interrupted)) {
    DevLog::Write("store: the journal of an interrupted commit is unreadable, dropped");
    area_->Remove(journalName_);
    return;
  }
  DevLog::Write("store: completing a commit the last run left unfinished");
  // Replaying is harmless if some items were already written, since the same values go to the same
  // names. If this Save fails, the writes keep waiting and still answer reads.
  if (interrupted.deletesAll()) pending_.DeleteAll();
  for (const auto& [key, value] : interrupted.values()) pending_.Put(key, value);
  Save();
}

template <class T, class Default>
T ItemStore::Read(std::string_view key, const Default& defaultValue) const {
  // Answer also settles the read when the key waits as another kind or a delete-all waits, so an
  // outdated saved value cannot show through.
  if (T v; pending_.Answer(key, defaultValue, v)) return v;
  const auto it = saved_.find(key);
  if (it == saved_.end() || !it->second) return T(defaultValue);
  const T* value = std::get_if<T>(&*it->second);
  return value ? *value : T(defaultValue);
}

int32_t ItemStore::GetInt(std::string_view key, int32_t defaultValue) {
  return Read<int32_t>(key, defaultValue);
}

float ItemStore::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }

std::string ItemStore::GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(key, defaultValue);
}

bool ItemStore::HasKey(std::string_view key) {
  if (const std::optional<bool> waiting = pending_.HasKey(key)) return *waiting;
  return saved_.find(key) != saved_.end();
}

void ItemStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }

void ItemStore::SetFloat(std::string_view key, float value) {
  // The store on disk cannot hold NaN, so neither does this one: both read back alike.
  if (std::isnan(value)) {
    DevLog::Write("store: not written, NaN is no storable float: " + std::string(key));
    return;
  }
  Put(key, value);
}

void ItemStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void ItemStore::DeleteAll() {
  pending_.DeleteAll();
  if (!frameWrites_) Save();
}

void ItemStore::BeginFrameWrites() { frameWrites_ = true; }

// Also works without a BeginFrameWrites, as in the destructor: Save returns at once when nothing
// waits.
void ItemStore::CommitFrameWrites() {
  frameWrites_ = false;
  Save();
}

void ItemStore::Put(std::string_view key, StoredValue value) {
  pending_.Put(key, std::move(value));
  if (!frameWrites_) Save();
}

void ItemStore::Save() {
  if (pending_.empty()) return;
  std::string error;
  // The || stops before any item is touched when the journal is refused.
  if (!area_->Set(journalName_, EncodeJournal(pending_), error) || !WriteItems(error)) {
    // The journal, when it was written, stays: a next start completes the commit from it.
    pending_.SaveFailed(error);
    return;
  }
  // Removed only once every item is written; removed sooner, an interruption would leave a partial
  // commit with nothing to complete it.
  area_->Remove(journalName_);
  if (pending_.deletesAll()) saved_.clear();
  for (const auto& [key, value] : pending_.values()) saved_[key] = value;
  // Comes last because it empties the values the loop above copies.
  pending_.Saved();
}

bool ItemStore::WriteItems(std::string& error) {
  if (pending_.deletesAll()) {
    // Spares the journal, which must outlast the deletions. Keys about to be written again are
    // removed too, then set below.
    for (const std::string& name : area_->Names(prefix_))
      if (name != journalName_) area_->Remove(name);
  }
  for (const auto& [key, value] : pending_.values()) {
    if (!area_->Set(ItemName(key), EncodeStoredValue(value), error)) {
      error = "cannot write \"" + key + "\": " + error;
      return false;
    }
  }
  return true;
}

}  // namespace engine
