/*
 * Shows one queued number as a coloured block with text, and passes pointer events on to whichever
 * screen has set the handlers. The registered factory turns template JSON into Params, Awake finds
 * the image and text, and Init then gives the tile its number and cell. Changes of number go
 * through setNum, which keeps colour and text in step. One flag, m_disableDrag, decides whether
 * drag and release events get through. Movement and fades are handed to the tween helpers.
 */
#include "games/merge/g00105.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "games/merge/g00101.h"
#include "games/merge/register_tiles.h"
#include "games/common/tile_common.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/node_tweens.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/utils.h"

namespace trio {

namespace {
// Both the count given to ReadColors and the modulus in setNum, so the two stay in agreement.
constexpr int kColorCount = 20;
}  // namespace

// colors and prefabScore are declared before m_params, so they are copied before params is moved
// from. Declaring m_params first would leave them reading a moved-from object.
G00105::G00105(Params params)
    : colors(params.colors), prefabScore(params.prefabScore), m_params(std::move(params)) {}

void G00105::Awake() {
  engine::Node& self = *node();
  img_block = Utils::FindWidget<engine::Image>(self, m_params.block, "G00105", "block image");
  txt_number = Utils::FindWidget<engine::Text>(self, m_params.number, "G00105", "number text");
}

void G00105::OnDestroy() {
  // The screen's callbacks may hold what the screen owns; they must not outlive the tile.
  OnDragHandle = OnBegainDragHandle = OnEndDragHandle = OnDownHandle = OnUpHandle = nullptr;
}

void G00105::Init(int value, int idx) {
  index = idx;
  setNum(value);
  SetPosition(idx);
  tiles::ResetLook(node(), img_block, txt_number);
}

// Colours repeat every 20 numbers: -2 takes index 0, 0 takes 2, 17 takes 19 and 18 is back at 0.
// The sum is done in 64 bits so that the largest int cannot overflow, and values below -2 are
// caught first because their remainder could be negative.
void G00105::setNum(int value) {
  number = value;
  // Nothing below -2 is ever queued; should it be, it takes the deepest minus colour.
  const int colorIndex = value < -2 ? 0 : static_cast<int>((int64_t{value} + 2) % kColorCount);
  if (img_block) img_block->SetColor(tiles::Pick(colors, colorIndex));
  if (txt_number) txt_number->SetText(tiles::SignedText(value));
}

// Without an image the result is a default Color.
engine::Color G00105::GetCurrentColor() const { return img_block ? img_block->color() : engine::Color{}; }

// Rewrites the text from the stored number and leaves the colour alone.
void G00105::ShowSymbol() {
  if (txt_number) txt_number->SetText(tiles::SignedText(number));
}

void G00105::SetPosition(int idx) { node()->SetLocalPosition(G00101::CellPosition(idx)); }

void G00105::SetPosition(int row, int col) { node()->SetLocalPosition(G00101::CellPosition(row, col)); }

engine::TweenRef G00105::Move(int idx) {
  return engine::DOLocalMove(node(), G00101::CellPosition(idx), 0.3f);
}

// Queue tiles are destroyed when placed, never pooled, so the delayed move simply moves.
engine::TweenRef G00105::DelayMove(int idx, float time) {
  return engine::DOLocalMove(node(), G00101::CellPosition(idx), 0.1f).SetDelay(time);
}

engine::TweenRef G00105::DoDeleteAni() { return tiles::DeleteAnimation(node()); }

// The colour is set before the fade starts; the lesson passes the board tile's colour, so the
// placed tile blends into it.
void G00105::FadeOut(engine::Color color) {
  if (img_block) img_block->SetColor(color);
  tiles::FadeOut(this, img_block, txt_number);
}

void G00105::StopFade() { tiles::StopAnimations(this, img_block, txt_number); }

// The score shown is ten times the number, 3 giving 30 and -2 giving -20, widened before the
// multiplication.
void G00105::ShowScore() { tiles::ShowFloatingScore(*node(), prefabScore, int64_t{number} * 10); }

// A press undoes any earlier SetDisableDrag(true), so that call lasts only until the next press.
// Handlers therefore need their own checks, as the lesson makes with its pause flag and slot 0.
void G00105::OnPointerDown(const engine::PointerEvent& e) {
  m_disableDrag = false;
  if (OnDownHandle) OnDownHandle(node(), e);
}

void G00105::OnBeginDrag(const engine::PointerEvent& e) {
  if (!m_disableDrag && OnBegainDragHandle) OnBegainDragHandle(node(), e);
}

void G00105::OnDrag(const engine::PointerEvent& e) {
  if (!m_disableDrag && OnDragHandle) OnDragHandle(node(), e);
}

// If dragging is disabled in mid-gesture, the end is not reported; whoever disabled it has to put
// the tile back, as the lesson's SnapBack does.
void G00105::OnEndDrag(const engine::PointerEvent& e) {
  if (!m_disableDrag && OnEndDragHandle) OnEndDragHandle(node(), e);
}

void G00105::OnPointerUp(const engine::PointerEvent& e) {
  if (!m_disableDrag && OnUpHandle) OnUpHandle(node(), e);
}

void RegisterG00105Component() {
  engine::ComponentRegistry::Register(
      "G00105",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        G00105::Params params;
        // The checks stop at the first failure, and the component is then not made.
        if (!engine::CheckMembers(p, {"colors", "block", "number", "prefabScore"}, error) ||
            !tiles::ReadColors(p, "colors", kColorCount, params.colors, error) ||
            !engine::ReadMember(p, "block", params.block, error) ||
            !engine::ReadMember(p, "number", params.number, error) ||
            !engine::ReadMember(p, "prefabScore", params.prefabScore, error))
          return nullptr;
        return std::make_unique<G00105>(std::move(params));
      });
}

}  // namespace trio
