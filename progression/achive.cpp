/*
 * Creates the page component from template paths, which RecordPage reads and checks, and gathers
 * its row components at Start.
 */
#include "progression/achive.h"

#include <nlohmann/json.hpp>

#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "progression/achive_item.h"

namespace trio {

namespace {

std::unique_ptr<engine::Component> MakeAchive(engine::Node&, const nlohmann::json& p, std::string& error) {
  RecordPage::Paths paths;
  if (!RecordPage::ReadPaths(p, "Achive", paths, error)) return nullptr;
  return std::make_unique<Achive>(std::move(paths));
}

}  // namespace

void Achive::Start() {
  m_items.clear();
  // Null rows and rows without an AchiveItem are skipped, so an index in m_items can differ from
  // the row's index.
  for (engine::Node* row : Rows())
    if (auto* item = row ? row->GetComponent<AchiveItem>() : nullptr) m_items.push_back(item);
}

void RegisterAchiveComponent() { engine::ComponentRegistry::Register("Achive", MakeAchive); }

}  // namespace trio
