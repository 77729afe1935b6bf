// A cell piece of the colour-link board ("Prefabs/G00302"): an empty cell or an end point on the
// fixed layer, or a pooled path piece shaped as a bar from the cell's centre back towards the
// cell the path came from. Its marks (the star of a joined end point and the colour's letter)
// sit on a node of their own that the board lifts above every path, so no pipe ever hides them.
#pragma once

#include <string>
#include <vector>

#include "games/link/color_node.h"
#include "platform/geometry.h"
#include "platform/scene/component.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace trio {

class G00302 : public engine::Component {
 public:
  // A bar is this much longer than the cell, so consecutive bars overlap without a seam.
  static constexpr float kOverlap = 1.15f;

  struct Params {
    std::vector<std::string> sprites;   // 0 empty cell, 1 end point, 2 horizontal bar, 3 vertical bar
    std::vector<engine::Color> colors;  // by colour number, 0 = none
    std::vector<engine::Color> colors2;  // the same in the night skin; empty: `colors`
    std::string block = "img_block";
    std::string marks = "marks";
    std::string star = "marks/img_star";
    std::string symbol = "marks/txt_symbol";
  };

  explicit G00302(Params params);
  std::string_view ClassName() const override { return "G00302"; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Stores the three values, places the piece at its cell, sets colour and type, hides the star.
  void Init(int idx, int color, Node_type type);
  void SetColor(int idx);
  void SetType(int idx);
  void SetDirection(Direction diec);
  void ShowStar();
  void HideStar();
  // The colour's letter on the piece, or none.
  void ShowSymbol(bool on);
  // Shapes a path piece by its direction; other pieces are left alone.
  void ReloadBlock();
  // Moves the marks onto `layer` (which shares the piece's parent's origin); they follow the
  // piece's place, activity and lifetime from then on.
  void LiftMarks(engine::Node* layer);

  engine::Image* img_block = nullptr;
  engine::Node* img_star = nullptr;
  engine::Text* txt_symbol = nullptr;
  engine::Node* marks = nullptr;
  // Whether LiftMarks moved them off the piece: until then they are a child, gone with it.
  bool m_marksLifted = false;
  std::vector<std::string> sprites;
  std::vector<engine::Color> colors;
  std::vector<engine::Color> colors2;
  int index = 0;
  int color = 0;
  Node_type type = Node_type::NONE;
  Direction direction = Direction::NONE;
  float width = 0;
  float height = 0;

 private:
  void PlaceMarks();
  Params m_params;
  bool m_symbolOn = false;
};

// {"type": "G00302", "sprites": [four pictures], "colors": ["#rrggbb", ...], "colors2": [...]}; the widget paths
// ("block", "marks", "star", "symbol") are optional.
void RegisterG00302Component();

}  // namespace trio
