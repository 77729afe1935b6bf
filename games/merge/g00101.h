// A board tile of the number-merge game: one cell's number on a coloured block, tappable, with
// the moves, fades and floating score the play screen composes. Also shown unchanged in the
// continue dialog, the new-highest-number banner, the lesson and the game-1 card. Made from
// "Prefabs/G00101" and recycled through the model's pool (M001::CreateBlock / FreeBlock).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "games/common/number_tile.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace trio {

class G00101 : public NumberTile {
 public:
  // Widget paths below the tile's node and the look, all set in the template.
  struct Params {
    std::vector<engine::Color> colors;       // block colours, at least 20
    std::array<std::string, 4> boxSprite{};  // frame pictures for multiples of 5
    std::string block = "img_block";
    std::string number = "txt_number";
    std::string mask = "img_mask";
    std::string prefabScore;  // the floating score's template, with a child text "txt"
  };

  explicit G00101(Params params);
  std::string_view ClassName() const override { return "G00101"; }
  void Awake() override;
  void OnDestroy() override;


  // index = idx, setNum, the cell's position, scale 1, block and text opaque, tap handler on.
  void Init(int number, int idx) override;
  void setNum(int number) override;
  engine::Color GetCurrentColor() const;
  // "+3", "-2", "-0".
  void ShowSymbol() override;
  void SetPosition(int index) override;
  void SetPosition(int row, int col) override;
  // A 0.3 s move to the cell.
  engine::TweenRef Move(int index) override;
  // A 0.1 s move to the cell after `time` seconds; the tile then goes back to the pool.
  engine::TweenRef DelayMove(int index, float time) override;
  // A full turn to -360 degrees and a shrink to (0, 0), together over 0.5 s.
  engine::TweenRef DoDeleteAni();
  // Hides the number and fades block and text to alpha 0 in 0.8 s (the tile's own animation).
  void FadeOut();
  // Stops every animation that belongs to the tile.
  void StopFade();
  // The floating score "+{number * 10}" beside the board.
  void ShowScore() override;
  void OnClick();
  // Removes every tap handler from the tile's button.
  void RemoveClick();

  // Local position of a cell inside the board container: (col * 120 - 240, row * 120 - 240).
  static engine::Vec2 CellPosition(int index);
  static engine::Vec2 CellPosition(int row, int col);
  // Colour index of a number and the frame of a multiple of 5 (-1: no frame), as setNum uses.
  static int ColorIndex(int number);
  static int FrameIndex(int number);

  engine::Button* button() const { return m_button; }

  std::vector<engine::Color> colors;
  std::array<std::string, 4> boxSprite{};
  engine::Image* img_block = nullptr;
  engine::Text* txt_number = nullptr;
  std::string prefabScore;
  engine::Image* img_mask = nullptr;

 private:
  Params m_params;
  engine::Button* m_button = nullptr;
  int m_clickId = 0;  // the one tap handler Init adds
};

}  // namespace trio
