/*
 * Forwards each offer to a single program-wide player slot, which Install overwrites and Uninstall
 * empties.
 */
#include "ui/video_offer.h"

#include <utility>

#include "platform/log/dev_log.h"

namespace trio {

namespace {

// Being a function-local static, the slot is constructed on first use, so Install can run even
// during another file's static initialisation.
VideoOffer::Player& Installed() {
  static VideoOffer::Player player;
  return player;
}

}  // namespace

void VideoOffer::Install(Player player) { Installed() = std::move(player); }

void VideoOffer::Uninstall() { Installed() = nullptr; }

void VideoOffer::Play(AdType type, Callback finish, Callback cancel, int awardValue) {
  if (const Player& player = Installed()) {
    player(type, std::move(finish), std::move(cancel), awardValue);
    return;
  }
  engine::DevLog::Write("VideoOffer: no video player installed; the offer succeeds without one");
  if (finish) finish();
}

}  // namespace trio
