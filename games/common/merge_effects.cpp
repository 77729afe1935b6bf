/*
 * Builds the tween sequences the number boards play around a merge. InsertMergeMoves adds to a
 * sequence its caller owns, while the combo count and the banner run sequences of their own, bound
 * to the node they animate.
 */
#include "games/common/merge_effects.h"

#include "core/audio_manager.h"
#include "games/common/number_tile.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/text.h"
#include "ui/number_format.h"

namespace trio {

namespace {

constexpr float kBannerOpenSeconds = 0.1f;

}  // namespace

void InsertMergeMoves(engine::SequenceRef& moves, const std::vector<PathRDM>& paths, int columns,
                      float stepSeconds, const std::function<NumberTile*(int)>& take,
                      const std::function<void(NumberTile*)>& release) {
  // Relies on the longest-first order of FindMergePaths; a longer entry further down would wrap
  // the unsigned subtraction below.
  const size_t longest = paths.empty() ? 0 : paths.front().paths.size();
  for (const PathRDM& entry : paths) {
    NumberTile* tile = take(entry.index);
    if (!tile) continue;
    tile->ShowScore();
    // The tile is already off the board and its score shown, so it only has to be handed back.
    if (entry.paths.size() < 2) {
      release(tile);
      continue;
    }
    // With a longest path of 4 nodes and 0.1 s a step, a tile with 2 nodes waits (4 - 2) * 0.1 =
    // 0.2 s.
    const float delay = static_cast<float>(longest - entry.paths.size()) * stepSeconds;
    moves.Insert(0, tile->DelayMove(NextCellOnPath(entry, columns), delay));
  }
}

void PopComboDisplay(engine::Node* display, int combo, const ComboTiming& timing) {
  if (combo < 2 || !display) return;
  if (engine::Node* txt = display->Find("txt"))
    if (auto* text = txt->GetComponent<engine::Text>()) text->SetText(FormatInteger(combo));
  // Ends a pop still running, whose closing callback would otherwise hide the new count too early.
  engine::Tweens::Current().Kill(display);
  display->SetActive(true);
  display->SetLocalScale(timing.startScale);
  engine::Tweens::Sequence()
      .Append(engine::DOScale(display, 1.0f, timing.growSeconds).SetEase(engine::Ease::OutBack))
      .AppendInterval(timing.holdSeconds)
      .AppendCallback([display] { display->SetActive(false); })
      .SetTarget(display);
}

void PlayNewNumberBanner(const std::string& bannerPath, engine::Node* parent, int number,
                         float holdSeconds, std::string_view owner) {
  std::string error;
  engine::Node* banner = engine::Templates::Instantiate(bannerPath, parent, error);
  if (!banner) {
    engine::DevLog::Write(std::string(owner) + ": no banner from \"" + bannerPath + "\": " + error);
  } else {
    engine::Node* tileNode = banner->Find("prefab_max");
    if (NumberTile* tile = tileNode ? tileNode->GetComponent<NumberTile>() : nullptr) tile->setNum(number);
    // Full width but no height, so the banner unfolds vertically.
    banner->SetLocalScale(engine::Vec2{1, 0});
    engine::Tweens::Sequence()
        .Append(engine::DOScaleY(banner, 1.0f, kBannerOpenSeconds))
        .AppendInterval(holdSeconds)
        .AppendCallback([banner] { banner->Destroy(); })
        .SetTarget(banner);
  }
  PlaySoundEffect("sound_eff_newNum");
}

}  // namespace trio
