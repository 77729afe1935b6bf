// What every number tile is, whichever game shows it: a number at a board cell, set up, placed,
// moved and scored alike. Shared screens (the continue dialog, the effects) hold tiles by this
// face and stay out of the games' own tile classes.
#pragma once

#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace trio {

class NumberTile : public engine::Component {
 public:
  int Number() const { return number; }
  void SetNumber(int value) { number = value; }
  int Index() const { return index; }
  void SetIndex(int value) { index = value; }

  // The tile shows `number` at cell `idx`, set up anew.
  virtual void Init(int number, int idx) = 0;
  // Shows `number` in the game's colours.
  virtual void setNum(int number) = 0;
  // "+3", "-2", "-0".
  virtual void ShowSymbol() = 0;
  virtual void SetPosition(int index) = 0;
  virtual void SetPosition(int row, int col) = 0;
  virtual engine::TweenRef Move(int index) = 0;
  virtual engine::TweenRef DelayMove(int index, float time) = 0;
  // The floating score of the tile beside the board.
  virtual void ShowScore() = 0;

  int number = 1;
  int index = -1;
};

}  // namespace trio
