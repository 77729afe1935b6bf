/*
 * Shows one number as a coloured tile and moves it over the board. Init gives the tile its cell
 * and value, and setNum turns the value into text, font size and colour from the lists read out of
 * the template. The movement and fade methods return their tweens, so the screen can join them
 * into one sequence and wait for the end. The tile shares the M002 model: DelayMove hands the tile
 * back to its pool, OnDestroy takes it out of the pool, and OnClick reports a touch through the
 * model's signal.
 */
#include "games/drop/g00201.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/audio_manager.h"
#include "games/common/tile_common.h"
#include "games/drop/m002.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/utils.h"

namespace trio {

namespace {

// The exponent of an even power of two (4 -> 2, 1024 -> 10); 1 for 2, odd numbers and 0.
int Exponent(int number) {
  if (number <= 2 || number % 2 != 0) return 1;
  int k = 0;
  // An even number that is no power of two rounds down: 12 halves to 6, 3 and 1, which gives 3.
  for (unsigned v = static_cast<unsigned>(number); v > 1; v >>= 1) ++k;
  return k;
}

}  // namespace

// The lists are copied before `params` is moved from, because members initialise in declaration
// order and m_params is declared last. Declared earlier, it would leave them copying emptied
// vectors.
G00201::G00201(Params params)
    : colors(params.colors),
      prefabScore(params.prefabScore),
      fontSizes(params.fontSizes),
      m_params(std::move(params)) {}

void G00201::Awake() {
  engine::Node& self = *node();
  img_block = Utils::FindWidget<engine::Image>(self, m_params.block, "G00201", "block image");
  txt_number = Utils::FindWidget<engine::Text>(self, m_params.number, "G00201", "number text");
}

void G00201::OnDestroy() {
  // The pool keeps plain pointers; a tile that dies with its screen leaves it.
  if (M002* model = M002::GetInstance()) std::erase(model->m_blockPool, this);
}

void G00201::Init(int value, int idx) {
  index = idx;
  setNum(value);
  SetPosition(idx);
  tiles::ResetLook(node(), img_block, txt_number);
}

// Exponents past the list share its last colour: with 5 colours, 8 takes entry 3 and 1024 takes
// entry 4. The result is 0 for an empty list too, so the caller must check for that before
// indexing.
int G00201::ColorIndex(int value, int count) {
  const int k = Exponent(value);
  return count <= 0 ? 0 : std::min(k, count - 1);
}

void G00201::setNum(int value) {
  number = value;
  const std::string text = std::to_string(value);
  if (txt_number) {
    txt_number->SetText(text);
    // Three digits take entry 2; with three sizes, a five-digit number takes entry 2 as well. The
    // text has at least one character, so the subtraction cannot wrap below zero.
    if (!fontSizes.empty()) txt_number->SetFontSize(fontSizes[std::min(text.size(), fontSizes.size()) - 1]);
  }
  if (img_block && !colors.empty())
    img_block->SetColor(colors[static_cast<size_t>(ColorIndex(value, static_cast<int>(colors.size())))]);
}

// Rows count upwards from the bottom: row 0 lies at y -330, row 6 at 330, and row 3, column 2 is
// the centre (0, 0).
engine::Vec2 G00201::CellPosition(int idx) {
  const int row = M002::GetRow(idx);
  const int col = M002::GetCol(idx);
  return {110.0f * static_cast<float>(col) - 220.0f, 110.0f * static_cast<float>(row) - 330.0f};
}

// Moves the node without touching `index`; a caller that changes the tile's cell has to set that
// as well.
void G00201::SetPosition(int idx) { node()->SetLocalPosition(CellPosition(idx)); }

void G00201::SetPosition(int row, int col) {
  node()->SetLocalPosition(CellPosition(M002::GetIndex(row, col)));
}

engine::Color G00201::GetCurrentColor() const { return img_block ? img_block->color() : engine::Color{}; }

engine::TweenRef G00201::Move(int idx) { return engine::DOLocalMove(node(), CellPosition(idx), 0.3f); }

engine::TweenRef G00201::DelayMove(int idx, float time) {
  return engine::DOLocalMove(node(), CellPosition(idx), 0.1f).SetDelay(time).OnComplete([this] {
    if (M002* model = M002::GetInstance()) model->FreeBlock(this);
  });
}

void G00201::ShowScore() {
  int points = 0;  // 10 x log2(number): a tile of 8 shows +30
  // Zero and negative numbers count as 1 and score 0. Cast without the sign test, -1 would wrap to
  // a huge value and score 310.
  for (unsigned v = number > 0 ? static_cast<unsigned>(number) : 1u; v > 1; v >>= 1) points += 10;
  engine::Text* label = nullptr;
  engine::Node* score = tiles::MakeFloatingScore(*node(), prefabScore, points, "G00201", label);
  if (!score) return;
  // The callback holds the label and not the tile, so the label still removes itself if the tile
  // is pooled or gone within that second.
  engine::DOLocalMoveBy(score, {0, 30}, 1.0f).SetEase(engine::Ease::OutBack).OnComplete([score] {
    score->Destroy();
  });
}

engine::TweenRef G00201::FadeOut() { return tiles::FadeOut(this, img_block, txt_number); }

engine::TweenRef G00201::FadeIn() {
  // A fade-out still running would take the tile back down after this.
  const auto* self = static_cast<const engine::Component*>(this);
  // The same pointer becomes the target of the group returned below, so a later call also stops
  // that one.
  engine::Tweens::Current().Kill(self);
  if (txt_number) {
    txt_number->node()->SetActive(true);
    txt_number->SetAlpha(1);
  }
  if (img_block) img_block->SetAlpha(1);
  // The look is already right here; these zero-length fades just give the caller a tween to chain
  // on.
  auto group = engine::Tweens::Sequence();
  if (img_block) group.Join(engine::DOFade(img_block, 1, 0));
  if (txt_number) group.Join(engine::DOFade(txt_number, 1, 0));
  return group.SetTarget(self);
}

engine::TweenRef G00201::DoDeleteAni() { return tiles::DeleteAnimation(node()); }

// Changes the text alone: `number` and the font size stay, and the next setNum writes the plain
// number again.
void G00201::ShowSymbol() {
  if (txt_number) txt_number->SetText(tiles::SignedText(number));
}

void G00201::HideNumber() {
  if (txt_number) txt_number->node()->SetActive(false);
}

void G00201::AddClickListener() {
  auto* button = node()->GetComponent<engine::Button>();
  if (!button) button = node()->AddComponent<engine::Button>();
  button->SetTransition(engine::ButtonTransition::None);
  // A tile can be lifted again while it still has its button; without this, one touch would run
  // OnClick twice.
  button->RemoveAllClickHandlers();
  button->AddClickHandler([this] { OnClick(); });
}

void G00201::RemoveClick() {
  if (auto* button = node()->GetComponent<engine::Button>()) node()->RemoveComponent(button);
}

void G00201::OnClick() {
  M002* model = M002::GetInstance();
  // Touches count only while the board is paused, as OnClickProp does before lifting the tiles,
  // and never during a merge or pack.
  if (!model || !model->m_isPuase || model->isPlaying) return;
  PlaySoundEffect("sound_eff_click_1");
  model->DoClickBlock.Emit(node());
}

void RegisterG00201Component() {
  engine::ComponentRegistry::Register(
      "G00201",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        G00201::Params params;
        if (!engine::CheckMembers(p, {"colors", "fontSizes", "block", "number", "prefabScore"}, error) ||
            !tiles::ReadColors(p, "colors", 1, params.colors, error) ||
            !tiles::ReadFloats(p, "fontSizes", params.fontSizes, error) ||
            !engine::ReadMember(p, "block", params.block, error) ||
            !engine::ReadMember(p, "number", params.number, error) ||
            !engine::ReadMember(p, "prefabScore", params.prefabScore, error))
          return nullptr;
        // setNum would keep the template's own size with an empty list, so the mistake is reported
        // at load time instead.
        if (params.fontSizes.empty()) {
          error = "\"fontSizes\" must list a font size for each digit count";
          return nullptr;
        }
        return std::make_unique<G00201>(std::move(params));
      });
}

}  // namespace trio
