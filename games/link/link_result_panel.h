// What the colour-link board needs of its result panel ("Prefabs/G00303"): the panel's component
// implements this, so the board can fill it without knowing its class.
#pragma once


namespace trio {

class LinkResultPanel {
 public:
  virtual ~LinkResultPanel() = default;
  // The solved checkpoint, the one after it, its level, its diamonds and its experience.
  virtual void Load(int score, int next, int lv, int award, int exp) = 0;
  // First solve: the award block shows and award and experience are granted.
  virtual void IsShowAward(bool isShowAward) = 0;
  // Ends the saved game and grants a first solve's award and experience, once. The board calls
  // it in the step that stores the solve, so that no moment holds one without the other; the
  // panel's first frame calls it for a panel shown otherwise.
  virtual void Settle() = 0;
};

}  // namespace trio
