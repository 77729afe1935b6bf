// The achievement page: one row for each achievement type, the free-diamond video and the way
// back to the main page. The main scene shows it as its "achive" page.
#pragma once

#include <vector>

#include "progression/record_page.h"

namespace trio {

class AchiveItem;

class Achive : public RecordPage {
 public:
  explicit Achive(Paths paths) : RecordPage(std::move(paths)) {}
  std::string_view ClassName() const override { return "Achive"; }

  // Finds the rows' components.
  void Start() override;

  std::vector<AchiveItem*> m_items;
};

// {"type": "Achive", "items": ["panel/rows/item1", ...], "video": "...", "timer": "...",
//  "return": "...", "award": "..."}
void RegisterAchiveComponent();

}  // namespace trio
