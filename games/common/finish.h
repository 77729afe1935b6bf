// The continue dialog ("Prefabs/finish"), opened when the number queue of game 1 or the board
// of game 2 runs out: the highest number, a ring that empties in 10 s, a continue for 100
// diamonds or through the advertisement button; declining or the ring running out leads to the
// game's result panel.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/ads_manager.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace trio {

class NumberTile;

class Finish : public engine::Component {
 public:
  struct Paths {
    std::string g00101, g00201, progress, btnContinue, btnCoins, btnNo, btnAds;
  };

  explicit Finish(Paths paths);
  ~Finish() override;
  std::string_view ClassName() const override { return "Finish"; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The first continue dialog that started; null when none is registered.
  static Finish* instance;

  void Load(int gameId, int number);
  void OnClickCoin();
  void replayed();
  void OnClickAgain();
  void ShowFinish();

  int GameID() const { return m_gameID; }
  int Number() const { return m_number; }

  int m_gameID = 1;
  int m_number = 1;
  int m_type = 1;
  NumberTile* m_g00101 = nullptr;  // the tile of game 1
  NumberTile* m_g00201 = nullptr;  // the tile of game 2
  engine::Image* m_progress = nullptr;
  engine::Node* m_btn_continue = nullptr;
  engine::Node* m_btn_coins = nullptr;
  engine::Node* m_btn_no = nullptr;
  // The template's advertisement continue, bound to replayed().
  engine::Node* m_btn_ads = nullptr;

  // How the dialog asks for an offer in exchange for a video; empty: the reward-ad manager
  // (award 5, no cancel and no unload step). Tests watch the requests through it.
  std::function<void(AdType type, AdsManager::Callback finished)> m_playAd;

 private:
  // Stops the ring and the button animations.
  void StopAnimations();
  // Leaves once: the animations stop and the dialog closes through the dialog stack.
  void Close();
  void PlayAd(AdType type, AdsManager::Callback finished);
  // The paid continue: the game goes on and the dialog closes.
  void ContinueGame();

  Paths m_paths;
  engine::TweenRef m_ring;
  engine::SequenceRef m_pulse;
  engine::TweenRef m_grow;
  bool m_left = false;
  // Steps that may run after the dialog is gone (advertisement answers, the ring) hold it
  // weakly: expired once the dialog is gone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Registers "Finish" with the template loader.
void RegisterFinishComponent();

}  // namespace trio
