// The play screen of the number-merge game ("Prefabs/G001"): the 5 x 5 board of number tiles,
// the five-slot queue of draggable numbers, the score, the props, the heart and the combo
// counter. It owns the model (M001) for as long as it exists, turns touches into model
// operations and animates every step the model reports, calling the next step when an
// animation ends. It also runs the first game's one-step guide, the idle offer, the periodic
// interstitial and the hand-over to the continue dialog when the queue runs out.
//
// The work is split by job over several files: g001.cpp (creation, the frame, score),
// g001_queue.cpp (queue tiles, drag and drop, taps, placement), g001_merge.cpp (merge paths,
// fall, chains, combo, banner), g001_heart.cpp, g001_props.cpp, g001_guide.cpp and
// g001_flow.cpp (game over, idle offer, interstitials, return).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/path_finder/a_vec2.h"
#include "games/common/board_types.h"
#include "games/common/merge_paths.h"
#include "games/merge/m001.h"
#include "platform/geometry.h"
#include "platform/input/pointer_event.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace trio {

class G00101;
class G00105;
class OverlayNumber;

// A widget lifted above the guide's mask and the parent it goes back to.
struct TransformControl {
  engine::Node* parent = nullptr;
  engine::Node* self = nullptr;
};

class G001 : public engine::Component {
 public:
  static constexpr int kPropCount = 3;
  // Idle seconds (with at most one number left) before the idle offer opens.
  static constexpr float kTipsSeconds = 30;
  // Seconds between two interstitials asked for by the screen.
  static constexpr float kInterstitialSeconds = 60;
  // Continue dialogs one screen offers before the result panel opens directly.
  static constexpr int kMaxFinishOffers = 1000;
  // Props fall onto the board from this height (screen-root units) at this speed.
  static constexpr float kPropStartY = 700;
  static constexpr float kPropFallSpeed = 800;

  // Widget paths below the screen's node and the templates it makes, set in the template.
  struct Paths {
    std::string gameBox = "gameBox";
    std::string bloodBox = "bloodBox";
    std::array<std::string, M001::kSlotCount> bloodPosList{};
    std::string pannelProps = "m_pannel_props";
    std::string score = "txt_score";
    std::string best;  // optional: the best score beside the score
    std::string comboDisplay = "m_img_double";
    std::array<std::string, kPropCount> propImages{};
    std::string finger = "m_figner";
    std::string mask = "m_mask";
    std::string heart = "m_img_heart";
    std::string queueTile = "Prefabs/G00105";
    std::string banner = "Prefabs/G00104";
    std::string finish = "Prefabs/finish";
    std::string result = "Prefabs/G00102";
    std::string idleOffer = "Prefabs/G00106";
  };

  explicit G001(Paths paths);
  ~G001() override;
  std::string_view ClassName() const override { return "G001"; }

  // Makes the model and lets it resume or deal its game, then builds the screen (creation).
  void Awake() override;
  // Keeps the guide's lifted widgets on the board should the screen have moved since it woke.
  void Start() override;
  // The idle offer's clock.
  void Update(float dt) override;
  void OnDestroy() override;

  // The model this screen owns.
  M001& model() { return *m_model; }

  // ---- model handlers
  void RefreshMap();
  void Delete(const std::vector<int>& list, int index);
  void Drop(const std::vector<sDropData>& dropList, const std::vector<int>& newList);
  void OnClickBlock(G00101* tile);
  void InitLife();
  void PlayNewNumber(int number);
  void OnClickReturn();
  void OnRandomHeart();
  void UseHeart(int index);

  // ---- queue tile callbacks
  void onBegainDragLife(engine::Node* obj, const engine::PointerEvent& e);
  void OnDragLife(engine::Node* obj, const engine::PointerEvent& e);
  void OnEndDragLife(engine::Node* obj, const engine::PointerEvent& e);

  // ---- props
  void OnClickProp(int type);

  // The paths of a merge group's cells to its target, longest first.
  static std::vector<PathRDM> FindPath(const std::vector<int>& list, int index);

  // With animation the score rolls to the model's; without it is shown at once.
  void RefreshScore(bool isAni);
  // Opens the continue dialog (or the result panel) once the queue is empty and nothing
  // is resolving.
  void CheckGameOver();

  // ---- widgets (read from the template, never replaced)
  engine::Node* gameBox = nullptr;
  engine::Node* bloodBox = nullptr;
  std::array<engine::Node*, M001::kSlotCount> bloodPosList{};
  engine::Node* m_pannel_props = nullptr;
  engine::Text* txt_score = nullptr;
  engine::Text* txt_best = nullptr;
  engine::Node* m_img_double = nullptr;
  std::array<engine::Node*, kPropCount> m_img_props{};
  engine::Node* m_figner = nullptr;
  engine::Node* m_mask = nullptr;
  engine::Node* m_img_heart = nullptr;

  // ---- screen state
  std::array<G00101*, M001::kCellCount> blocks{};
  std::array<G00105*, M001::kSlotCount> bloodList{};
  std::vector<engine::Node*> m_tranformObjs;
  int m_dobleTotal = 0;
  std::vector<TransformControl> m_transformList;
  engine::Vec2 m_fingerRect2{100, -70};
  float m_tips_time = 0;
  bool m_markTips = true;
  int m_guideStatus = 0;

  // For tests and tools: whether a placement, merge, fall, prop or heart is under way.
  bool IsBusy() const;
  // Interstitials this screen asked for so far (game overs and the 60 s loop).
  int interstitialRequests() const { return m_interstitialRequests; }

 private:
  // ---- creation (g001.cpp)
  void FindWidgets();
  void BuildBlocks();
  void SubscribeModel();
  OverlayNumber* ScoreCounter() const;
  G00101* TileAt(int index) const;
  void SetTile(G00101* tile, int index);
  engine::Vec2 CellWorld(int index) const;

  // ---- queue (g001_queue.cpp)
  G00105* CreateLife(int value, int slot, bool grow);
  void DestroyLives();
  // The queue tile of slot 0 behind `obj`, when it may be moved now; null otherwise.
  G00105* NextLife(engine::Node* obj) const;
  float SlotScale(int slot) const;
  engine::Vec2 SlotWorld(int slot) const;
  void SnapBack(G00105* tile);
  // Placement of the next number on `tile`.
  void PlaceOn(G00101* tile);
  void Land(G00101* tile, int n);
  void ShiftQueue();

  // ---- merge, fall and chain (g001_merge.cpp)
  void ShowCombo();
  void AddNewLife();
  void EndFall();

  // ---- heart (g001_heart.cpp)
  void HeartLanded(int index);

  // ---- props (g001_props.cpp)
  // Binds the prop buttons and shows their prices.
  void BindProps();
  void LiftProps(int type);
  void RestoreProps();
  void UseProp(G00101* tile);
  void RunProp(G00101* tile);
  void PropHit(int index);
  engine::Node* PropButton(int type) const;

  // ---- guide (g001_guide.cpp)
  void RunGuide();
  void LiftGuide();
  // Puts the lifted widgets where the board and the queue show them and points the finger.
  void PlaceGuide();
  void EndGuide();

  // ---- game over, idle offer, return (g001_flow.cpp)
  void RequestInterstitial();
  void OpenResult();
  void OpenIdleOffer();
  void PauseHome();
  void PauseRefresh();

  Paths m_paths;
  std::unique_ptr<M001> m_model;
  int m_interstitialRequests = 0;
  // Whether the last entry of m_tranformObjs is the armed prop's button.
  bool m_liftedButton = false;
  // Cleared when the screen goes, so a late callback leaves it alone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// {"type": "G001", "gameBox": "gameBox", "bloodBox": "bloodBox",
//  "bloodPosList": ["queue/pos0", ... five paths], "props": "m_pannel_props",
//  "score": "score/txt_score", "best": "score/txt_best", "combo": "m_img_double",
//  "propImages": ["m_img_props/bomb", "m_img_props/hammer", "m_img_props/star"],
//  "finger": "m_mask/m_figner", "mask": "m_mask", "heart": "m_img_heart"}
// Template paths ("queueTile", "banner", "finish", "result", "idleOffer") are optional.
void RegisterG001Component();

}  // namespace trio
