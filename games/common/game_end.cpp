/*
 * Clears a finished game's saved state through GM, and pays the first-share reward from the
 * callback given to FacebookUtil.
 */
#include "games/common/game_end.h"

#include "core/gm.h"
#include "services/facebook_util.h"

namespace trio {

void EndSavedGame(int gameId) {
  GM& gm = GM::GetInstance();
  gm.SaveScore(gameId, 0);
  gm.SetSavedGameID(0);
  gm.ResetConsumeCount();
}

void ShareForFirstReward(int reward) {
  FacebookUtil::Share(
      [reward] {
        GM& gm = GM::GetInstance();
        // Checked when the answer comes, not when sharing starts.
        if (!gm.isFirstShare()) return;
        gm.ResetFirstShare(1);
        gm.AddDiamond(reward, true);
      },
      nullptr);
}

}  // namespace trio
