// A store that keeps its values beyond the process and tells when it cannot: writes wait in
// memory while no commit can save them (a full disk, a full browser storage), and the player
// hears about it once per run of failures.
#pragma once

#include <functional>
#include <string>

#include "platform/store/key_value_store.h"

namespace engine {

class PersistentStore : public KeyValueStore {
 public:
  // True while writes are waiting that no commit could save yet.
  virtual bool HasUnsavedWrites() const = 0;
  // Why the last commit failed; empty once one succeeds.
  virtual const std::string& saveError() const = 0;
  // Called when a commit fails after the one before it succeeded.
  virtual void SetSaveFailedHandler(std::function<void()> handler) = 0;
};

}  // namespace engine
