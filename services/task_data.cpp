/*
 * Holds the task records in a map and mirrors them to the store. Initialize fills the map from the
 * task table, taking a stored record where there is one and starting a fresh one otherwise. Add
 * and Finish then find a record, change it in place, save it and raise the dot event. Add can take
 * a task from running to reached, Finish takes it from reached to claimed, and Reset starts all of
 * them over. Until Initialize or Reset has run, the map is empty and Add and Finish do nothing.
 */
#include "services/task_data.h"

#include <algorithm>
#include <vector>

#include "core/configs.h"
#include "core/global_event_handle.h"

namespace trio {

namespace {

LocalData FreshTask(int id) { return LocalData{LocalData::kTaskType, 0, id, LocalData::kRunning}; }

// A record of task `id` as a day's progress and claim leave it.
bool IsPossible(int id, const LocalData& record) {
  return record.type == LocalData::kTaskType && record.key == id && record.value >= 0 &&
         LocalData::IsStatus(record.status);
}

}  // namespace

std::unique_ptr<TaskData> TaskData::m_instance;

TaskData& TaskData::GetInstance() {
  if (!m_instance) m_instance.reset(new TaskData());
  return *m_instance;
}

void TaskData::ResetInstance() { m_instance.reset(); }

void TaskData::Initialize() { Read(); }

void TaskData::Read() {
  // The table holds each id once already; sorting gives the records a fixed order.
  std::vector<int> ids;
  for (const TTask& task : Configs::TTasks)
    if (std::find(ids.begin(), ids.end(), task.ID) == ids.end()) ids.push_back(task.ID);
  std::sort(ids.begin(), ids.end());

  for (int id : ids) {
    LocalData record = LocalData::Load(
        StoredKeys::Task(id), [id](const LocalData& r) { return IsPossible(id, r); }, m_report);
    if (record.IsMissing()) {
      record = FreshTask(id);
      Save(id, record);
    }
    // A repeated read must replace the entry of an id already in the map, which a plain insert
    // would leave as it was.
    m_map.insert_or_assign(std::to_string(id), record);
  }
}

LocalData TaskData::Get(int id) const {
  auto it = m_map.find(std::to_string(id));
  return it == m_map.end() ? LocalData{} : it->second;
}

bool TaskData::Has(int id) const { return m_map.count(std::to_string(id)) != 0; }

// The pointer leads into the map: it survives the insertion of other ids, but not the clear in
// Reset.
LocalData* TaskData::Find(int id) {
  auto it = m_map.find(std::to_string(id));
  return it == m_map.end() ? nullptr : &it->second;
}

// `found` tells an id missing from the table apart from a task whose target is 0.
int TaskData::Target(int id, bool& found) {
  const TTask* task = Configs::TTasks.Find(std::to_string(id));
  found = task != nullptr;
  return task ? task->Value : 0;
}

void TaskData::Save(int id, const LocalData& record) { record.Save(StoredKeys::Task(id)); }

EventList<> TaskData::CheckDotHandle;

void TaskData::CheckDot() { CheckDotHandle(); }

void TaskData::Add(int id, int value, bool isMerge) {
  LocalData* record = Find(id);
  if (!record) return;
  record->AddValue(value, isMerge);
  Save(id, *record);
  GlobalEventHandle::OnRefreshTaskHandle(id);

  // Only a running task gets a new status, so a reached one keeps it whatever its value becomes.
  // That is why Finish compares the value with the target again.
  if (record->status == LocalData::kRunning) {
    bool found = false;
    const int target = Target(record->key, found);
    if (found) {
      record->status = LocalData::StatusFor(record->value, target);
      Save(id, *record);
      GlobalEventHandle::OnRefreshTaskHandle(id);
    }
  }
  CheckDot();
}

bool TaskData::Finish(int id) {
  LocalData* record = Find(id);
  if (!record || record->status != LocalData::kReached) return false;
  bool found = false;
  const int target = Target(record->key, found);
  if (!found || record->value < target) return false;
  record->status = LocalData::kClaimed;
  Save(id, *record);
  CheckDot();
  return true;
}

void TaskData::Reset() {
  m_map.clear();
  // The fresh records go to the store first because Read loads from there; otherwise the old
  // progress would come straight back.
  for (const TTask& task : Configs::TTasks) FreshTask(task.ID).Save(StoredKeys::Task(task.ID));
  Read();
}

}  // namespace trio
