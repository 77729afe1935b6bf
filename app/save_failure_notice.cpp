#include "app/save_failure_notice.h"

#include "ui/toast_manager.h"

namespace trio {

namespace {
constexpr const char* kTextCannotSave = "TXT_NO_50056";
}  // namespace

SaveFailureNotice::SaveFailureNotice(engine::PersistentStore& store) : store_(store) {
  store_.SetSaveFailedHandler([this] { waiting_ = true; });
}

SaveFailureNotice::~SaveFailureNotice() { store_.SetSaveFailedHandler(nullptr); }

void SaveFailureNotice::Update() {
  if (!waiting_ || !ToastManager::GetInstance()) return;
  waiting_ = false;
  // Saved again meanwhile: nothing is lost, nothing to tell.
  if (store_.HasUnsavedWrites()) ToastManager::Show(kTextCannotSave, true);
}

}  // namespace trio
