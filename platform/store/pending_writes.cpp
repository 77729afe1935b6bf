/*
 * Collects writes by key, the last one winning, beside a flag for a delete-all that comes before
 * them. The owning store reports each commit through Saved or SaveFailed.
 */
#include "platform/store/pending_writes.h"

#include "platform/log/dev_log.h"

namespace engine {

void PendingWrites::Put(std::string_view key, StoredValue value) {
  if (auto it = values_.find(key); it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
}

void PendingWrites::DeleteAll() {
  values_.clear();
  deletesAll_ = true;
}

// A waiting write is checked before the flag, because a key set after a delete-all exists.
std::optional<bool> PendingWrites::HasKey(std::string_view key) const {
  if (values_.find(key) != values_.end()) return true;
  if (deletesAll_) return false;
  return std::nullopt;
}

void PendingWrites::Saved() {
  values_.clear();
  deletesAll_ = false;
  if (!saveError_.empty()) DevLog::Write("store: the waiting writes are saved again");
  saveError_.clear();
}

void PendingWrites::SaveFailed(const std::string& error) {
  // An empty saveError_ marks a run's start, so an empty error is replaced by a text below.
  const bool firstFailure = saveError_.empty();
  saveError_ = error.empty() ? "unknown error" : error;
  // Tried again every frame: one line and one notice per run of failures, not one a frame.
  if (!firstFailure) return;
  DevLog::Write("store: cannot write the waiting values, keeping them to try again: " + saveError_);
  if (onSaveFailed_) onSaveFailed_();
}

}  // namespace engine
