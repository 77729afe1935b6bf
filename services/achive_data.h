// The player's progress toward the achievements: one record per achievement type, on the
// current stage of that type's chain. Built at start-up from the achievement table and the
// store; every change is written to the store at once and announced on the event hub.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "services/local_data.h"

#include "core/event_list.h"

namespace trio {

struct TAchive;

class AchiveData {
 public:
  // Created empty on first use.
  static AchiveData& GetInstance();
  // Forgets the instance; the next use starts empty (a fresh world in tests).
  static void ResetInstance();

  // Raised after every change of a record's status could show or hide the achievement dot (a
  // progress or a claim). The dots live on the main scene and listen here.
  static EventList<> CheckDotHandle;

  // Builds the records from the table and the store. Records are added without clearing;
  // a second call reads every record of the table again from the store.
  void Initialize();

  // A copy of the record of `type`; the missing record when there is none.
  LocalData Get(int type) const;
  bool Has(int type) const;

  // Adds `value` (isMerge) or replaces the value by it; types without a record are ignored.
  void Add(int type, int value, bool isMerge);
  // The claim of a reached stage: moves on to the next stage (or ends the chain). True when
  // the record was reached and has been advanced.
  bool Finish(int type);
  // Brings a finished chain onto a stage the table has since added after its last one.
  void Update(int type);

  // Progress of a type that has no stored record yet.
  static int StartValue(int type) { return type == 1 ? 1 : 0; }

 private:
  AchiveData() = default;
  void Read();
  LocalData* Find(int type);
  static const TAchive* Stage(int id);
  static void Save(int type, const LocalData& record);
  // A record of chain `type` as progress and claims leave it.
  static bool IsPossible(int type, const LocalData& record);
  static void CheckDot();

  static std::unique_ptr<AchiveData> m_instance;
  // Records by the decimal text of their type.
  std::map<std::string, LocalData> m_map;
  StoredValueReport m_report;
};

}  // namespace trio
