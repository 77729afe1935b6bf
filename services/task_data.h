// The player's progress on the daily tasks: one record per task of the task table, started
// again from zero every day. Every change is written to the store at once and announced on
// the event hub.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "services/local_data.h"

#include "core/event_list.h"

namespace trio {

class TaskData {
 public:
  // Created empty on first use.
  static TaskData& GetInstance();
  // Forgets the instance; the next use starts empty (a fresh world in tests).
  static void ResetInstance();

  // Raised after every change of a record's status could show or hide the task dot (a
  // progress or a claim). The dots live on the main scene and listen here.
  static EventList<> CheckDotHandle;

  // Builds the records from the table and the store, adding without clearing.
  void Initialize();

  // A copy of the record of task `id`; the missing record when there is none.
  LocalData Get(int id) const;
  bool Has(int id) const;

  // Adds `value` (isMerge) or replaces today's value by it; ids without a record are ignored.
  void Add(int id, int value, bool isMerge);
  // The claim of a reached task; true when it was reached, still meets its target and is
  // now done for today.
  bool Finish(int id);
  // The daily reset: every task of the table runs again from zero.
  void Reset();

 private:
  TaskData() = default;
  void Read();
  LocalData* Find(int id);
  static int Target(int id, bool& found);
  static void Save(int id, const LocalData& record);
  static void CheckDot();

  static std::unique_ptr<TaskData> m_instance;
  // Records by the decimal text of the task id.
  std::map<std::string, LocalData> m_map;
  StoredValueReport m_report;
};

}  // namespace trio
