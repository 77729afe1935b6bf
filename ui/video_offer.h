// An offer made in exchange for a video, as the dialogs of every screen make it. The reward-ad
// manager that carries it out sits above this layer, so the start-up installs it here.
#pragma once

#include <functional>

#include "core/ad_type.h"

namespace trio {

class VideoOffer {
 public:
  using Callback = std::function<void()>;
  using Player = std::function<void(AdType type, Callback finish, Callback cancel, int awardValue)>;

  static void Install(Player player);
  static void Uninstall();
  // Hands the offer to the installed player. Without one (a screen made outside the game)
  // the success step runs at once, as for an offer that needs no video, and it is logged.
  static void Play(AdType type, Callback finish, Callback cancel, int awardValue);
};

}  // namespace trio
