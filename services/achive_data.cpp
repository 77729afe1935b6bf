#include "services/achive_data.h"

#include <algorithm>
#include <vector>

#include "core/configs.h"
#include "core/global_event_handle.h"
#include "platform/log/dev_log.h"

namespace trio {

std::unique_ptr<AchiveData> AchiveData::m_instance;

AchiveData& AchiveData::GetInstance() {
  if (!m_instance) m_instance.reset(new AchiveData());
  return *m_instance;
}

void AchiveData::ResetInstance() { m_instance.reset(); }

void AchiveData::Initialize() { Read(); }

void AchiveData::Read() {
  // The first stage of each chain is the first entry of its type in table order.
  std::vector<const TAchive*> firsts;
  for (const TAchive& entry : Configs::TAchives) {
    if (entry.Type < 1) {
      // Type 0 is how a missing record reads, so such an entry could never be told apart.
      engine::DevLog::Write("Achievement " + std::to_string(entry.ID) + " has no valid type (" +
                            std::to_string(entry.Type) + "); skipped");
      continue;
    }
    const bool known =
        std::any_of(firsts.begin(), firsts.end(), [&](const TAchive* f) { return f->Type == entry.Type; });
    if (!known) firsts.push_back(&entry);
  }
  std::stable_sort(firsts.begin(), firsts.end(),
                   [](const TAchive* a, const TAchive* b) { return a->Type < b->Type; });

  for (const TAchive* first : firsts) {
    const int type = first->Type;
    LocalData record = LocalData::Load(
        StoredKeys::Achive(type), [type](const LocalData& r) { return IsPossible(type, r); }, m_report);
    const bool stored = !record.IsMissing();
    if (!stored) {
      record = LocalData{first->Type, StartValue(first->Type), first->ID, LocalData::kRunning};
      Save(first->Type, record);
    }
    m_map.insert_or_assign(std::to_string(first->Type), record);
    if (stored) Update(first->Type);
  }
}

LocalData AchiveData::Get(int type) const {
  auto it = m_map.find(std::to_string(type));
  return it == m_map.end() ? LocalData{} : it->second;
}

bool AchiveData::Has(int type) const { return m_map.count(std::to_string(type)) != 0; }

LocalData* AchiveData::Find(int type) {
  auto it = m_map.find(std::to_string(type));
  return it == m_map.end() ? nullptr : &it->second;
}

bool AchiveData::IsPossible(int type, const LocalData& record) {
  // A stage the table no longer has is kept: the record counts on and waits for it.
  const TAchive* stage = Stage(record.key);
  return record.type == type && record.value >= 0 && record.key > 0 && (!stage || stage->Type == type) &&
         LocalData::IsStatus(record.status);
}

const TAchive* AchiveData::Stage(int id) { return Configs::TAchives.Find(std::to_string(id)); }

void AchiveData::Save(int type, const LocalData& record) { record.Save(StoredKeys::Achive(type)); }

EventList<> AchiveData::CheckDotHandle;

void AchiveData::CheckDot() { CheckDotHandle(); }

void AchiveData::Add(int type, int value, bool isMerge) {
  LocalData* record = Find(type);
  if (!record) return;
  record->AddValue(value, isMerge);
  Save(type, *record);
  GlobalEventHandle::OnRefreshAchiveHandle(type);

  if (record->status == LocalData::kRunning) {
    // A stage missing from the table has no target to reach.
    if (const TAchive* stage = Stage(record->key)) {
      record->status = LocalData::StatusFor(record->value, stage->Value);
      Save(type, *record);
      GlobalEventHandle::OnRefreshAchiveHandle(type);
    }
  }
  CheckDot();
}

bool AchiveData::Finish(int type) {
  LocalData* record = Find(type);
  if (!record || record->status != LocalData::kReached) return false;
  const TAchive* stage = Stage(record->key);
  if (!stage) return false;
  const TAchive* next = stage->Next != 0 ? Stage(stage->Next) : nullptr;
  if (next) {
    // Progress carries over: a value already past the next target is reached at once.
    record->key = next->ID;
    record->status = LocalData::StatusFor(record->value, next->Value);
  } else {
    // The end of the chain, as far as the table goes; Update picks up a stage added later.
    record->status = LocalData::kClaimed;
  }
  Save(type, *record);
  CheckDot();
  return true;
}

void AchiveData::Update(int type) {
  LocalData* record = Find(type);
  if (!record || record->status != LocalData::kClaimed) return;
  const TAchive* stage = Stage(record->key);
  if (!stage || stage->Next == 0) return;
  const TAchive* next = Stage(stage->Next);
  if (!next) return;
  record->key = next->ID;
  record->status = LocalData::StatusFor(record->value, next->Value);
  Save(type, *record);
}

}  // namespace trio
