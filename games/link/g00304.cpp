/*
 * Paints one background cell and keeps its row and column, from which the victory wave takes its
 * delay. Init asks the board model for both and for the place, then SetColor tints the picture
 * from the list of the current skin.
 */
#include "games/link/g00304.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/gm.h"
#include "games/common/tile_common.h"
#include "games/link/link_cells.h"
#include "games/link/m00301.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/image.h"
#include "ui/utils.h"

namespace trio {

namespace {
constexpr int kNightSkin = 2;
}

G00304::G00304(Params params) : colors(params.colors), colors2(params.colors2), m_params(std::move(params)) {}

void G00304::Awake() {
  img_block = Utils::FindWidget<engine::Image>(*node(), m_params.block, "G00304", "cell image");
}

void G00304::Init(int idx, int cr) {
  index = idx;
  // Without a model the cell keeps its former row, column and place but still takes the new
  // colour.
  if (const M00301* model = M00301::GetInstance()) {
    row = model->GetRow(idx);
    col = model->GetCol(idx);
    node()->SetLocalPosition(LinkCellPosition(*model, idx));
  }
  node()->SetLocalScale(1);
  SetColor(cr);
}

const std::vector<engine::Color>& G00304::CurrentColors() const {
  return GM::GetInstance().SkinID() == kNightSkin ? colors2 : colors;
}

// The skin is looked up at each call, so a cell already painted changes with the skin once
// SetColor runs again.
void G00304::SetColor(int cr) {
  color = cr;
  if (img_block) img_block->SetColor(tiles::Pick(CurrentColors(), cr));
}

namespace {

std::unique_ptr<engine::Component> MakeG00304(engine::Node&, const nlohmann::json& p, std::string& error) {
  G00304::Params params;
  // Both lists are required here, so CurrentColors can return the night list without a fallback.
  if (!engine::CheckMembers(p, {"colors", "colors2", "block"}, error) ||
      !tiles::ReadColors(p, "colors", 2, params.colors, error) ||
      !tiles::ReadColors(p, "colors2", 2, params.colors2, error) ||
      !engine::ReadMember(p, "block", params.block, error))
    return nullptr;
  return std::make_unique<G00304>(std::move(params));
}

}  // namespace

void RegisterG00304Component() { engine::ComponentRegistry::Register("G00304", MakeG00304); }

}  // namespace trio
