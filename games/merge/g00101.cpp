/*
 * Shows one number of the merge board as a coloured tile and reports taps on it. Init readies a
 * tile for a cell and can be called again on the same tile: it sets the number, which decides
 * colour and frame, then the place, the look and the click handler. The tile keeps no game state
 * beyond its number and index; it asks the single M001 instance whether a tap is allowed and
 * passes the tap to the handler the screen put there. Movement and fade effects act on the tile's
 * node, and a delayed move ends by giving the tile back to the model.
 */
#include "games/merge/g00101.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/audio_manager.h"
#include "games/merge/m001.h"
#include "games/common/particles_control.h"
#include "games/merge/register_tiles.h"
#include "games/common/tile_common.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/node_tweens.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/utils.h"

namespace trio {

namespace {
// Must match the range of ColorIndex, which picks from the colour list by remainder.
constexpr int kColorCount = 20;
}  // namespace

// The three copies have to be made before params is moved from. Members are initialised in the
// order the class declares them, so m_params has to be declared after the other three.
G00101::G00101(Params params)
    : colors(params.colors),
      boxSprite(params.boxSprite),
      prefabScore(params.prefabScore),
      m_params(std::move(params)) {}

void G00101::Awake() {
  engine::Node& self = *node();
  img_block = Utils::FindWidget<engine::Image>(self, m_params.block, "G00101", "block image");
  txt_number = Utils::FindWidget<engine::Text>(self, m_params.number, "G00101", "number text");
  img_mask = Utils::FindWidget<engine::Image>(self, m_params.mask, "G00101", "frame image");
  m_button = self.GetComponent<engine::Button>();
  // A template without a button still gives a tile that can be tapped.
  if (!m_button) m_button = self.AddComponent<engine::Button>();
}

void G00101::OnDestroy() {
  // The pool and the pulse keep plain pointers; a tile that dies with its screen leaves both.
  if (M001* model = M001::GetInstance()) std::erase(model->m_blockPool, this);
  if (ParticlesControl* effects = ParticlesControl::GetInstance()) effects->Forget(this);
}

void G00101::Init(int value, int idx) {
  index = idx;
  setNum(value);
  SetPosition(idx);
  tiles::ResetLook(node(), img_block, txt_number);
  if (m_button) {
    // One handler however often the tile is set up, so a tap is reported once.
    m_button->RemoveClickHandler(m_clickId);
    m_clickId = m_button->AddClickHandler([this] { OnClick(); });
  }
}

// The result lies between 0 and 19. Positive values repeat every 20, so 25 gives 5. Negative ones
// are shifted by 10 first: -3 becomes 7 and takes the colour of 7, while -15 becomes -5 and ends
// as 5.
int G00101::ColorIndex(int value) {
  const int k = value < 0 ? value + 10 : value;
  return std::abs(k % kColorCount);
}

// Only multiples of 5 can have a frame, and 5 itself has none: 10 gives 0, 15 gives 1, 20 gives 2,
// and 25 and above give 3. Zero and negative multiples also reach the default and give 3.
int G00101::FrameIndex(int value) {
  if (value % 5 != 0) return -1;
  switch (value / 5) {
    case 1:
      return -1;
    case 2:
      return 0;
    case 3:
      return 1;
    case 4:
      return 2;
    default:
      return 3;
  }
}

void G00101::setNum(int value) {
  number = value;
  if (txt_number) txt_number->SetText(std::to_string(value));
  // Hidden first, since a reused tile may still show the frame of its previous number.
  if (img_mask) img_mask->node()->SetActive(false);
  const engine::Color color = tiles::Pick(colors, ColorIndex(value));
  if (img_block) img_block->SetColor(color);
  const int frame = FrameIndex(value);
  if (frame >= 0 && img_mask) {
    img_mask->SetColor(color);
    img_mask->SetPicture(boxSprite[static_cast<size_t>(frame)]);
    img_mask->node()->SetActive(true);
  }
}

engine::Color G00101::GetCurrentColor() const { return img_block ? img_block->color() : engine::Color{}; }

// Changes only the text; the number stays, and the next setNum writes it in plain form again.
void G00101::ShowSymbol() {
  if (txt_number) txt_number->SetText(tiles::SignedText(number));
}

engine::Vec2 G00101::CellPosition(int idx) { return CellPosition(M001::GetRow(idx), M001::GetCol(idx)); }

// Positions are relative to the tile's parent. Row 0, column 0 lies at (-240, -240); each column
// adds one cell width to x and each row one cell height to y.
engine::Vec2 G00101::CellPosition(int row, int col) {
  return {static_cast<float>(col * M001::CONSTANT_CELL_WIDTH - 240),
          static_cast<float>(row * M001::CONSTANT_CELL_HEIGHT - 240)};
}

void G00101::SetPosition(int idx) { node()->SetLocalPosition(CellPosition(idx)); }

void G00101::SetPosition(int row, int col) { node()->SetLocalPosition(CellPosition(row, col)); }

engine::TweenRef G00101::Move(int idx) { return engine::DOLocalMove(node(), CellPosition(idx), 0.3f); }

// Waits for the given time, slides for 0.1 seconds and then hands the tile back to the model, so
// the caller must not count on it staying on the board. The model is looked up when the slide ends
// because it may be gone by then.
engine::TweenRef G00101::DelayMove(int idx, float time) {
  return engine::DOLocalMove(node(), CellPosition(idx), 0.1f).SetDelay(time).OnComplete([this] {
    if (M001* model = M001::GetInstance()) model->FreeBlock(this);
  });
}

engine::TweenRef G00101::DoDeleteAni() { return tiles::DeleteAnimation(node()); }

void G00101::FadeOut() { tiles::FadeOut(this, img_block, txt_number); }

void G00101::StopFade() { tiles::StopAnimations(this, img_block, txt_number); }

// Ten points per unit, so a 12 shows 120; the number is widened to 64 bits before multiplying, so
// the product cannot overflow.
void G00101::ShowScore() { tiles::ShowFloatingScore(*node(), prefabScore, int64_t{number} * 10); }

// A tap is dropped without a sound while a step is playing, a heart is in use or the game is over.
void G00101::OnClick() {
  M001* model = M001::GetInstance();
  if (!model || model->IsPlaying() || model->HeartIndex() != -1 || model->IsGameOver()) return;
  PlaySoundEffect("sound_eff_click_1");
  if (model->DoClickBlock) model->DoClickBlock(this);
}

// Removes every handler on the button, not just the tile's own. The id is cleared with them so
// that the next Init does not try to remove a handler that no longer exists.
void G00101::RemoveClick() {
  if (m_button) m_button->RemoveAllClickHandlers();
  m_clickId = 0;
}

void RegisterG00101Component() {
  engine::ComponentRegistry::Register(
      "G00101",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        G00101::Params params;
        std::vector<std::string> frames;
        if (!engine::CheckMembers(p, {"colors", "boxSprite", "block", "number", "mask", "prefabScore"},
                                  error) ||
            !tiles::ReadColors(p, "colors", kColorCount, params.colors, error) ||
            !tiles::ReadStrings(p, "boxSprite", frames, error) ||
            !engine::ReadMember(p, "block", params.block, error) ||
            !engine::ReadMember(p, "number", params.number, error) ||
            !engine::ReadMember(p, "mask", params.mask, error) ||
            !engine::ReadMember(p, "prefabScore", params.prefabScore, error))
          return nullptr;
        // setNum indexes the pictures with 0 to 3 and no further check, so exactly four have to be
        // present.
        if (frames.size() != params.boxSprite.size()) {
          error = "\"boxSprite\" must list 4 pictures";
          return nullptr;
        }
        std::move(frames.begin(), frames.end(), params.boxSprite.begin());
        return std::make_unique<G00101>(std::move(params));
      });
}

}  // namespace trio
