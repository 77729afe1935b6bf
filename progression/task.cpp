/*
 * Gathers the TaskItem of each row at Start and redraws them all when GlobalTimer raises its
 * refresh event. The rows draw themselves; this page only tells them when.
 */
#include "progression/task.h"

#include <nlohmann/json.hpp>

#include "core/global_timer.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "progression/task_item.h"

namespace trio {

namespace {

std::unique_ptr<engine::Component> MakeTask(engine::Node&, const nlohmann::json& p, std::string& error) {
  RecordPage::Paths paths;
  if (!RecordPage::ReadPaths(p, "Task", paths, error)) return nullptr;
  return std::make_unique<Task>(std::move(paths));
}

}  // namespace

Task::~Task() { LeaveDayChange(); }

void Task::Start() {
  items.clear();
  // Rows without a TaskItem are left out, so Refresh needs no null check, but an index in `items`
  // may differ from the row's.
  for (engine::Node* row : Rows())
    if (auto* item = row ? row->GetComponent<TaskItem>() : nullptr) items.push_back(item);
  GlobalTimer::RefreshHandle.Add(this, &Task::Refresh);
  m_followsDay = true;
}

void Task::OnDestroy() {
  LeaveDayChange();
  RecordPage::OnDestroy();
}

// Reached from OnDestroy and again from the destructor; the flag lets the handler be removed just
// once.
void Task::LeaveDayChange() {
  if (!m_followsDay) return;
  m_followsDay = false;
  GlobalTimer::RefreshHandle.Remove(this, &Task::Refresh);
}

void Task::Refresh() {
  for (TaskItem* item : items) item->BindDataToUI();
}

void RegisterTaskComponent() { engine::ComponentRegistry::Register("Task", MakeTask); }

}  // namespace trio
