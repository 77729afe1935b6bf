// The daily-task page: one row for each task of the day, the free-diamond video and the way
// back to the main page. The main scene shows it as its "task" page. The tasks start again at
// the day change, which tells no row, so the page redraws them all then.
#pragma once

#include <vector>

#include "progression/record_page.h"

namespace trio {

class TaskItem;

class Task : public RecordPage {
 public:
  explicit Task(Paths paths) : RecordPage(std::move(paths)) {}
  ~Task() override;
  std::string_view ClassName() const override { return "Task"; }

  // Finds the rows' components and follows the day change.
  void Start() override;
  void OnDestroy() override;

  // Every row shows its record again.
  void Refresh();

  std::vector<TaskItem*> items;

 private:
  void LeaveDayChange();
  bool m_followsDay = false;
};

// {"type": "Task", "items": ["panel/rows/item1", ...], "video": "...", "timer": "...",
//  "return": "...", "award": "..."}
void RegisterTaskComponent();

}  // namespace trio
