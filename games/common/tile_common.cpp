/*
 * Checks the lists a tile template gives, picks the colour list and entry a tile wears, and builds
 * the tweens that remove tiles or float a score off them. The readers return false with a message
 * in `error`, and share one array check that lets an absent member pass, so each decides what
 * absence means. The animation helpers depend on each other through tween targets: a sequence can
 * be stopped only through the object it was targeted at, and ResetLook undoes what a stopped or
 * finished one left on a tile.
 */
#include "games/common/tile_common.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/gm.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tween_engine.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_params.h"

namespace trio::tiles {

namespace {

// Succeeds with `out` null when the member is absent or `p` is no object; only a member of another
// type is an error. On success `out` points into `p`, so it is valid only as long as `p` is.
bool ReadArray(const nlohmann::json& p, std::string_view key, const nlohmann::json*& out,
               std::string& error) {
  out = nullptr;
  if (!p.is_object() || !p.contains(key)) return true;
  const nlohmann::json& value = p.at(std::string(key));
  if (!value.is_array()) {
    error = "\"" + std::string(key) + "\" must be a list";
    return false;
  }
  out = &value;
  return true;
}

}  // namespace

// Clears `out` before reading, so an absent list counts as zero colours and fails whenever
// `minCount` is above 0. After a failure `out` may hold the entries read so far.
bool ReadColors(const nlohmann::json& p, std::string_view key, size_t minCount,
                std::vector<engine::Color>& out, std::string& error) {
  const nlohmann::json* list = nullptr;
  if (!ReadArray(p, key, list, error)) return false;
  out.clear();
  if (list) {
    for (const nlohmann::json& entry : *list) {
      engine::Color color;
      // ReadColor takes a named member of an object, so each bare list entry is wrapped under a
      // throwaway key. Its message would name that key, which is why the error is rewritten with
      // the real one.
      const nlohmann::json wrapped = {{"c", entry}};
      if (!engine::ReadColor(wrapped, "c", color, error)) {
        error = "\"" + std::string(key) + "\" must list colours \"#rrggbb\"";
        return false;
      }
      out.push_back(color);
    }
  }
  if (out.size() < minCount) {
    error = "\"" + std::string(key) + "\" must list at least " + std::to_string(minCount) + " colours";
    return false;
  }
  return true;
}

bool ReadStrings(const nlohmann::json& p, std::string_view key, std::vector<std::string>& out,
                 std::string& error) {
  const nlohmann::json* list = nullptr;
  if (!ReadArray(p, key, list, error)) return false;
  // An absent list leaves the caller's defaults in `out`, while a list that is present but empty
  // clears them.
  if (!list) return true;
  out.clear();
  for (const nlohmann::json& entry : *list) {
    if (!entry.is_string()) {
      error = "\"" + std::string(key) + "\" must list texts";
      return false;
    }
    out.push_back(entry.get<std::string>());
  }
  return true;
}

bool ReadFloats(const nlohmann::json& p, std::string_view key, std::vector<float>& out, std::string& error) {
  const nlohmann::json* list = nullptr;
  if (!ReadArray(p, key, list, error)) return false;
  if (!list) return true;
  out.clear();
  for (const nlohmann::json& entry : *list) {
    // The type test comes first because get<double>() throws on a value such as a text. Zero is
    // refused along with negative numbers.
    if (!entry.is_number() || entry.get<double>() <= 0) {
      error = "\"" + std::string(key) + "\" must list numbers above 0";
      return false;
    }
    out.push_back(entry.get<float>());
  }
  return true;
}

// Walks up to the root, since a tile goes with any ancestor marked for destruction even when its
// own flag is unset. A null node counts as not doomed.
bool IsDoomed(const engine::Node* node) {
  for (const engine::Node* n = node; n; n = n->parent())
    if (n->pendingDestroy()) return true;
  return false;
}

// Returns a reference to one of its arguments, so both lists must outlive the use of the result; a
// temporary must not be passed.
const std::vector<engine::Color>& ForSkin(const std::vector<engine::Color>& day,
                                          const std::vector<engine::Color>& night) {
  constexpr int kNightSkin = 2;
  return GM::GetInstance().SkinID() == kNightSkin && !night.empty() ? night : day;
}

engine::Color Pick(const std::vector<engine::Color>& colors, int index) {
  if (colors.empty()) return {};
  // With 5 colours, index 7 gives entry 4 and index -1 gives entry 0, so numbers beyond the list
  // share its last colour.
  if (index < 0) index = 0;
  if (static_cast<size_t>(index) >= colors.size()) index = static_cast<int>(colors.size()) - 1;
  return colors[static_cast<size_t>(index)];
}

std::string SignedText(int number) {
  // Widened before abs because the lowest int has no positive int counterpart: -2147483648 becomes
  // "-2147483648" without overflow.
  return (number > 0 ? "+" : "-") + std::to_string(std::abs(static_cast<long long>(number)));
}

void ResetLook(engine::Node* tile, engine::Graphic* block, engine::Text* number) {
  if (tile) {
    tile->SetLocalScale(1.0f);
    tile->SetRotation(0);
  }
  if (block) block->SetAlpha(1);
  if (number) {
    number->node()->SetActive(true);
    number->SetAlpha(1);
  }
}

// Targeted at the node, not the component, which is why StopAnimations kills by node as well. Join
// makes the shrink start together with the turn.
engine::TweenRef DeleteAnimation(engine::Node* tile) {
  if (!tile) return {};
  return engine::Tweens::Sequence()
      .Append(engine::DORotate(tile, -360, 0.5f).SetEase(engine::Ease::Linear))
      .Join(engine::DOScaleXY(tile, {0, 0}, 0.5f))
      .SetTarget(tile);
}

// The number's node goes inactive at once while its alpha still runs to 0, so showing the tile
// again takes both SetActive and SetAlpha, as ResetLook does.
engine::TweenRef FadeOut(const engine::Component* tile, engine::Graphic* block, engine::Text* number) {
  if (number) number->node()->SetActive(false);
  auto sequence = engine::Tweens::Sequence();
  if (block) sequence.Join(engine::DOFade(block, 0, 0.8f));
  if (number) sequence.Join(engine::DOFade(number, 0, 0.8f));
  return sequence.SetTarget(tile);
}

void StopAnimations(const engine::Component* tile, const engine::Graphic* block, const engine::Text* number) {
  engine::TweenEngine& tweens = engine::Tweens::Current();
  if (tile) {
    // Two kills for two targets: FadeOut is bound to the component, DeleteAnimation to its node.
    tweens.Kill(tile);
    tweens.Kill(tile->node());
  }
  if (block) tweens.Kill(static_cast<const engine::Component*>(block));
  if (number) tweens.Kill(static_cast<const engine::Component*>(number));
}

engine::Node* MakeFloatingScore(engine::Node& tile, const std::string& prefab, int64_t value,
                                std::string_view owner, engine::Text*& label) {
  label = nullptr;
  if (prefab.empty()) return nullptr;
  engine::Node* board = tile.parent();
  // One level above the board, so the score does not move along with the board; a board without a
  // parent holds it itself.
  engine::Node* holder = board && board->parent() ? board->parent() : board;
  if (!holder) return nullptr;
  std::string error;
  engine::Node* score = engine::Templates::Instantiate(prefab, holder, error);
  if (!score) {
    engine::DevLog::Write(std::string(owner) + ": " + error);
    return nullptr;
  }
  // Set in world space because the score hangs under another parent than the tile, where the
  // tile's local position would mean another place.
  score->SetWorldPosition(tile.worldPosition());
  if (engine::Node* txt = score->Find("txt")) {
    label = txt->GetComponent<engine::Text>();
    if (label) label->SetText("+" + std::to_string(value));
  }
  return score;
}

engine::Node* ShowFloatingScore(engine::Node& tile, const std::string& prefab, int64_t value) {
  // Tiles start falling into the merged cells 0.2 s after a merge and land 0.3 s later: the
  // score pops, rises out of its cell and is gone by then, so it never sits over a new number.
  constexpr float kGrowSeconds = 0.15f;
  constexpr float kSettleSeconds = 0.1f;
  constexpr float kRise = 40;
  constexpr float kRiseSeconds = 0.45f;
  // The fade runs from 0.2 s to 0.2 + 0.25 = 0.45 s and so ends together with the rise.
  // Lengthening either one lengthens the whole sequence and delays the destroy.
  constexpr float kFadeAt = 0.2f;
  constexpr float kFadeSeconds = 0.25f;
  engine::Text* txt = nullptr;
  engine::Node* score = MakeFloatingScore(tile, prefab, value, "floating score", txt);
  if (!score) return nullptr;
  score->SetLocalScale(0.5f);
  auto sequence = engine::Tweens::Sequence();
  sequence.Append(engine::DOScale(score, 1.2f, kGrowSeconds))
      .Append(engine::DOScale(score, 1.0f, kSettleSeconds))
      .Insert(0, engine::DOLocalMoveBy(score, {0, kRise}, kRiseSeconds).SetEase(engine::Ease::OutQuad));
  if (txt) sequence.Insert(kFadeAt, engine::DOFade(txt, 0, kFadeSeconds));
  // The sequence destroys the node when it completes, so a caller must not use the returned
  // pointer after that.
  sequence.SetTarget(score).OnComplete([score] { score->Destroy(); });
  return score;
}

}  // namespace trio::tiles
