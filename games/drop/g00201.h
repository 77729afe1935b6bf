// A number tile of the column-drop game: a power of two coloured by its exponent, with a font
// size by its digit count, placed on the 7 x 5 board of 110-unit cells. Also the number of the
// continue dialog and the record tiles of the game list. Made from "Prefabs/G00201".
#pragma once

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

class G00201 : public NumberTile {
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


  void Init(int number, int idx) override;
  void setNum(int number) override;
  void SetPosition(int index) override;
  void SetPosition(int row, int col) override;
  engine::Color GetCurrentColor() const;
  engine::TweenRef Move(int index) override;
  // A 0.1 s move after `time` seconds; the tile then goes back to the game-2 model's pool.
  engine::TweenRef DelayMove(int index, float time) override;
  void ShowScore() override;
  // Hides the number and fades background and text to alpha 0 in 0.8 s.
  engine::TweenRef FadeOut();
  // Shows the number and sets background and text opaque at once.
  engine::TweenRef FadeIn();
  engine::TweenRef DoDeleteAni();
  void ShowSymbol() override;
  void HideNumber();
  void AddClickListener();
  void RemoveClick();
  void OnClick();

  // Centre of cell `index` on the board: (110 c - 220, 110 r - 330).
  static engine::Vec2 CellPosition(int index);
  // The colour entry setNum uses for `number` with `count` colours.
  static int ColorIndex(int number, int count);

  std::vector<engine::Color> colors;
  engine::Image* img_block = nullptr;
  engine::Text* txt_number = nullptr;
  std::string prefabScore;
  std::vector<float> fontSizes;

 private:
  Params m_params;
};

// Registers "G00201" by name:
//   {"type": "G00201", "colors": [1 or more], "fontSizes": [size by digit count, ...],
//    "block": ..., "number": ..., "prefabScore": "Prefabs/G00201_score"}
void RegisterG00201Component();

}  // namespace trio
