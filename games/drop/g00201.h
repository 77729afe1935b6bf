// A number tile of the column-drop game: a power of two coloured by its exponent, with a font
// size by its digit count, placed on the 7 x 5 board of 110-unit cells. Also the number of the
// continue dialog and the record tiles of the game list. Made from "Prefabs/G00201".
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace trio {

class G00201 : public engine::Component {
 public:
  struct Params {
    std::vector<engine::Color> colors;  // entry k for 2^k; at least one
    std::vector<float> fontSizes;       // entry d - 1 for a d-digit number
    std::string block = "img_block";
    std::string number = "txt_number";
    std::string prefabScore;
  };

  explicit G00201(Params params);
  std::string_view ClassName() const override { return "G00201"; }
  void Awake() override;
  void OnDestroy() override;

  int Number() const { return number; }
  void SetNumber(int value) { number = value; }
  int Index() const { return index; }
  void SetIndex(int value) { index = value; }

  void Init(int number, int idx);
  void setNum(int number);
  void SetPosition(int index);
  void SetPosition(int row, int col);
  engine::Color GetCurrentColor() const;
  engine::TweenRef Move(int index);
  // A 0.1 s move after `time` seconds; the tile then goes back to the game-2 model's pool.
  engine::TweenRef DelayMove(int index, float time);
  void ShowScore();
  // Hides the number and fades background and text to alpha 0 in 0.8 s.
  engine::TweenRef FadeOut();
  // Shows the number and sets background and text opaque at once.
  engine::TweenRef FadeIn();
  engine::TweenRef DoDeleteAni();
  void ShowSymbol();
  void HideNumber();
  void AddClickListener();
  void RemoveClick();
  void OnClick();

  // Centre of cell `index` on the board: (110 c - 220, 110 r - 330).
  static engine::Vec2 CellPosition(int index);
  // The colour entry setNum uses for `number` with `count` colours.
  static int ColorIndex(int number, int count);

  int number = 1;
  int index = -1;
  std::vector<engine::Color> colors;
  engine::Image* img_block = nullptr;
  engine::Text* txt_number = nullptr;
  std::string prefabScore;
  std::vector<float> fontSizes;

 private:
  Params m_params;
};

}  // namespace trio
