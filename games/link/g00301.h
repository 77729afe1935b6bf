// The play screen of the colour-link puzzle ("Prefabs/G00301"). It owns the puzzle model for as
// long as it exists, turns the touch of every frame into the model's press, drag and release,
// and keeps three layers of cell views in step with the model's callbacks: background cells
// (tinted on release), fixed cells (end points and empty cells) and pooled path pieces. It also
// plays the tutorial hand and the victory wave and opens the result panel or the pause dialog.
//
// g00301.cpp: creation, the frame's input, the symbol option; g00301_board.cpp: the cell
// views; g00301_flow.cpp: hint, hand, victory, pause.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "games/link/color_node.h"
#include "games/link/m00301.h"
#include "platform/geometry.h"
#include "platform/scene/component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace trio {

class G00302;
class G00304;

class G00301 : public engine::Component {
 public:
  struct Paths {
    std::string gameBox = "board/gameBox";
    std::string finger = "board/gameBox/guide_finger";
    std::string hint = "tools/btn_hint";
    std::string symbols = "tools/btn_symbols";
    std::string symbolsState = "tools/btn_symbols/img_on";
    std::string stage = "header/txt_stage";
    std::string tutorialTip = "txt_tip";
    std::string board = "Prefabs/G00304";
    std::string block = "Prefabs/G00302";
    std::string result = "Prefabs/G00303";
  };

  explicit G00301(Paths paths);
  ~G00301() override;
  std::string_view ClassName() const override { return "G00301"; }
  void Awake() override;
  void Start() override;
  // The symbol option may have changed in the settings while the board was hidden.
  void OnEnable() override;
  void Update(float dt) override;
  void OnDestroy() override;

  M00301& model() { return *Model; }

  // ---- the model's callbacks (g00301_board.cpp)
  void ReloadMaps();
  void LoadBoard();
  void AddBlock(int index);
  void RemoveBlock(int index);
  void RefreshMaps();
  G00302* CreateBlock();
  void RecoveryBlock(G00302* block);
  int ExistInBlocks(int index) const;
  void ResetDirection(G00302& block, const Color_Node& node);
  void RefreshBoard();
  void DestroyMap();
  engine::Vec2 GetBlockPosition(int index) const;

  // ---- g00301_flow.cpp
  void ShowVictory();
  void OnClickPrompted();
  void OnClickReturn(engine::Node* obj);
  void PlayHandAnimation(int idx);
  void StopHandAnimation();

  // The letters on every piece follow the stored choice.
  void SetSymbols(bool on);
  void OnClickSymbols();
  bool SymbolsOn() const { return m_symbols; }

  // ---- widgets and state
  engine::Node* guide_finger = nullptr;
  engine::Node* gameBox = nullptr;
  bool m_isCanClick = true;
  std::vector<G00304*> m_boards;
  std::vector<G00302*> m_maps;
  std::vector<G00302*> m_blocks;
  std::deque<engine::Node*> m_recovery;
  std::unique_ptr<M00301> Model;
  int isDragTarget = -1;
  engine::Vec2 mousePosition{};
  engine::Vec2 mouseClickPosition{};

 private:
  void FindWidgets();
  void SubscribeModel();
  void ShowStage();
  void OnLanguageChanged();
  // A touch that went down on this screen, not on something above it (a dialog, the bars).
  bool TouchIsOurs(engine::Vec2 canvas) const;
  engine::Node* Layer(const char* name) const;
  bool PieceShowsSymbol(const G00302& block) const;
  // Makes one view from `path` under `layer`; null (logged) when it cannot be made.
  engine::Node* MakeView(const std::string& path, engine::Node* layer);
  void OpenResult();

  Paths m_paths;
  engine::Node* m_hint = nullptr;
  engine::Node* m_symbolsOn = nullptr;
  engine::Text* m_stage = nullptr;
  engine::Node* m_tip = nullptr;
  bool m_symbols = false;
  bool m_wasPressed = false;
  bool m_touchOwned = false;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// {"type": "G00301", "gameBox": ..., "finger": ..., "hint": ..., "symbols": ..., "symbolsState": ...,
//  "stage": ..., "tutorialTip": ...}; every member is optional, as are the template paths
// ("board", "block", "result").
void RegisterG00301Component();

}  // namespace trio
