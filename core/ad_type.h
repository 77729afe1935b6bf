// The purposes of an offer made in exchange for a video. Screens of every layer name them; the
// reward-ad manager decides what each one does.
#pragma once

namespace trio {

enum class AdType {
  Stimulate = 0,  // free diamonds, once per cool-down
  GotoMainPage = 1,
  GetTask = 2,
  GetAchiev = 3,
  ResetLife = 4,
  MultiAwards = 5,  // a video that pays its award, then the success step
  UseProp = 6,
  Refresh = 7,
  Continue = 8,
  Finish = 9,
  ForceGround = 10,
  Skin = 11,  // a video without diamonds
  ResetLife2 = 12,
};

}  // namespace trio
