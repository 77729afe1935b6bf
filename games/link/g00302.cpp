/*
 * Shows one cell of the link board as a tinted picture with a star and a letter on top. Init
 * resets a piece for its cell; SetType and SetDirection both end in ReloadBlock, which turns a
 * path piece into a bar. Width and height start at zero and are merely read here, so they have to
 * be set before Init or everything is sized to nothing. The marks begin as a child of the piece;
 * once LiftMarks moves them, the piece has to pass on its position, activity and destruction
 * itself.
 */
#include "games/link/g00302.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/gm.h"
#include "games/common/tile_common.h"
#include "games/link/link_cells.h"
#include "games/link/link_symbols.h"
#include "games/link/m00301.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/template_paths.h"
#include "ui/utils.h"

namespace trio {

namespace {
constexpr const char* kOwner = "G00302";
constexpr size_t kSpriteCount = 4;
constexpr float kStarSize = 0.36f;
constexpr float kStarOffset = 0.3f;
constexpr float kEndLetter = 0.42f;
constexpr float kPipeLetter = 0.3f;
}  // namespace

G00302::G00302(Params params)
    : sprites(params.sprites), colors(params.colors), colors2(params.colors2), m_params(std::move(params)) {}

void G00302::Awake() {
  engine::Node& self = *node();
  img_block = Utils::FindWidget<engine::Image>(self, m_params.block, kOwner, "piece image");
  marks = NodeAt(self, m_params.marks, kOwner, "marks");
  img_star = NodeAt(self, m_params.star, kOwner, "star");
  txt_symbol = Utils::FindWidget<engine::Text>(self, m_params.symbol, kOwner, "symbol text");
  HideStar();
  ShowSymbol(false);
}

void G00302::OnEnable() {
  if (marks && marks->parent() != node()) marks->SetActive(true);
}

void G00302::OnDisable() {
  if (marks && marks->parent() != node()) marks->SetActive(false);
}

// The flag is tested rather than marks->parent(), since asking a freed child for its parent would
// already read dead memory.
void G00302::OnDestroy() {
  // A node's children are freed before its components hear of it, so marks still on the piece
  // must not be touched here.
  if (marks && m_marksLifted && !tiles::IsDoomed(marks)) marks->Destroy();
}

void G00302::LiftMarks(engine::Node* layer) {
  if (!marks || !layer) return;
  marks->SetParent(layer, false);
  m_marksLifted = true;
  // OnEnable and OnDisable pass on later changes; the state the piece has now must be copied once
  // by hand.
  marks->SetActive(node()->activeSelf());
  PlaceMarks();
}

void G00302::PlaceMarks() {
  if (!marks) return;
  if (marks->parent() != node()) marks->SetLocalPosition(node()->localPosition());
  // The marks scale with the cell: the star in the top-right corner, which no pipe crosses, and
  // the letter bigger on an end point than on a pipe.
  marks->SetSize({width, height});
  if (img_star) {
    img_star->SetSize({kStarSize * width, kStarSize * height});
    img_star->SetLocalPosition({kStarOffset * width, kStarOffset * height});
  }
  if (txt_symbol) {
    txt_symbol->node()->SetSize({width, height});
    txt_symbol->SetFontSize((type == Node_type::TARGET ? kEndLetter : kPipeLetter) * height);
  }
}

// The order matters for a reused piece: direction is cleared first because SetType ends in
// ReloadBlock, which would bring back the old bar; the colour precedes the type because ShowSymbol
// reads both; PlaceMarks comes after the type, which decides the letter's size.
void G00302::Init(int idx, int cr, Node_type ty) {
  index = idx;
  if (const M00301* model = M00301::GetInstance()) node()->SetLocalPosition(LinkCellPosition(*model, idx));
  node()->SetLocalScale(1);
  direction = Direction::NONE;
  SetColor(cr);
  SetType(static_cast<int>(ty));
  PlaceMarks();
  HideStar();
}

void G00302::SetColor(int idx) {
  color = idx;
  // The night skin has its own empty cell; the path colours stay the same.
  constexpr int kNightSkin = 2;
  const bool night = GM::GetInstance().SkinID() == kNightSkin && !colors2.empty();
  if (img_block) img_block->SetColor(tiles::Pick(night ? colors2 : colors, idx));
  if (txt_symbol) txt_symbol->SetText(LinkSymbols::Letter(idx));
}

// An index outside the pictures is ignored and the piece keeps its type. The picture is first
// reset to the full cell, as it may still have a bar's size and offset.
void G00302::SetType(int idx) {
  if (idx < 0 || static_cast<size_t>(idx) >= sprites.size()) return;
  type = static_cast<Node_type>(idx);
  if (img_block) {
    img_block->SetPicture(sprites[static_cast<size_t>(idx)]);
    img_block->node()->SetSize({width, height});
    img_block->node()->SetLocalPosition({0, 0});
  }
  ShowSymbol(m_symbolOn);
  ReloadBlock();
}

void G00302::SetDirection(Direction diec) {
  direction = diec;
  ReloadBlock();
}

void G00302::ShowStar() {
  if (img_star) img_star->SetActive(true);
}

void G00302::HideStar() {
  if (img_star) img_star->SetActive(false);
}

void G00302::ShowSymbol(bool on) {
  // The wish is kept apart from what is shown, so SetType can apply it again when an empty cell
  // becomes an end point.
  m_symbolOn = on;
  // An empty cell has no colour to name.
  if (txt_symbol) txt_symbol->node()->SetActive(on && type != Node_type::NONE && color != 0);
}

// The bar is centred half a cell against the direction of travel. With a cell 100 wide, RIGHT
// gives a bar 115 wide centred at -50, reaching from -107.5 to 7.5: from just past the previous
// cell's centre to just past this one's. NONE resets size and place but keeps the last picture.
void G00302::ReloadBlock() {
  if (type != Node_type::SEGMENT || !img_block) return;
  const float w = width, h = height;
  engine::Node* image = img_block->node();
  switch (direction) {
    case Direction::UP:
      img_block->SetPicture(sprites[3]);
      image->SetSize({w, kOverlap * h});
      image->SetLocalPosition({0, -0.5f * h});
      break;
    case Direction::DOWN:
      img_block->SetPicture(sprites[3]);
      image->SetSize({w, kOverlap * h});
      image->SetLocalPosition({0, 0.5f * h});
      break;
    case Direction::RIGHT:
      img_block->SetPicture(sprites[2]);
      image->SetSize({kOverlap * w, h});
      image->SetLocalPosition({-0.5f * w, 0});
      break;
    case Direction::LEFT:
      img_block->SetPicture(sprites[2]);
      image->SetSize({kOverlap * w, h});
      image->SetLocalPosition({0.5f * w, 0});
      break;
    case Direction::NONE:
      image->SetSize({w, h});
      image->SetLocalPosition({0, 0});
      break;
  }
}

namespace {

std::unique_ptr<engine::Component> MakeG00302(engine::Node&, const nlohmann::json& p, std::string& error) {
  G00302::Params params;
  if (!engine::CheckMembers(p, {"sprites", "colors", "colors2", "block", "marks", "star", "symbol"}, error) ||
      !tiles::ReadStrings(p, "sprites", params.sprites, error) ||
      !tiles::ReadColors(p, "colors", 2, params.colors, error) ||
      (p.contains("colors2") && !tiles::ReadColors(p, "colors2", params.colors.size(), params.colors2, error)) ||
      !engine::ReadMember(p, "block", params.block, error) ||
      !engine::ReadMember(p, "marks", params.marks, error) ||
      !engine::ReadMember(p, "star", params.star, error) ||
      !engine::ReadMember(p, "symbol", params.symbol, error))
    return nullptr;
  // ReloadBlock takes pictures 2 and 3 without a bounds check, so a shorter list must not get past
  // here.
  if (params.sprites.size() != kSpriteCount) {
    error = "G00302 needs \"sprites\", four pictures: empty cell, end point, horizontal and vertical bar";
    return nullptr;
  }
  return std::make_unique<G00302>(std::move(params));
}

}  // namespace

void RegisterG00302Component() { engine::ComponentRegistry::Register("G00302", MakeG00302); }

}  // namespace trio
