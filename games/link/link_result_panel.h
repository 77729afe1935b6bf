// What the colour-link board needs of its result panel ("Prefabs/G00303"): the panel's component
// implements this, so the board can fill it without knowing its class.
#pragma once

#include <functional>

namespace trio {

class LinkResultPanel {
 public:
  virtual ~LinkResultPanel() = default;
  // The solved checkpoint, the one after it, its level, its diamonds and its experience.
  virtual void Load(int score, int next, int lv, int award, int exp) = 0;
  // First solve: the award block shows and award and experience are granted.
  virtual void IsShowAward(bool isShowAward) = 0;
  // The solve's record, written on the panel's first frame together with its award: the store
  // keeps whole frames, so a kill then keeps both or neither.
  virtual void RecordOnStart(std::function<void()> record) = 0;
};

}  // namespace trio
