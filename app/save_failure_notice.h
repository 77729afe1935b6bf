// Tells the player with a toast that progress cannot be saved. The store raises the failure;
// the toast waits for the main scene's toast layer when the failure comes before it exists.
#pragma once

#include "platform/store/persistent_store.h"

namespace trio {

class SaveFailureNotice {
 public:
  // Listens to `store` until destroyed.
  explicit SaveFailureNotice(engine::PersistentStore& store);
  ~SaveFailureNotice();
  SaveFailureNotice(const SaveFailureNotice&) = delete;
  SaveFailureNotice& operator=(const SaveFailureNotice&) = delete;

  // Shows a waiting notice once there is somewhere to show it; called every frame.
  void Update();

 private:
  engine::PersistentStore& store_;
  bool waiting_ = false;
};

}  // namespace trio
