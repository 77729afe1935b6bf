// One game as the screens around it see it. Each game registers its module at start-up; the
// game list, the main scene, the continue dialog and the level-up dialog reach a game only
// through this face, never by its id or its own classes.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}  // namespace engine

namespace trio {

class GameModule {
 public:
  virtual ~GameModule() = default;

  // 1 number merge, 2 column drop, 3 colour link.
  virtual int Id() const = 0;
  // The play screen's template ("Prefabs/G001").
  virtual std::string ScreenTemplate() const = 0;

  // A play screen just made resumes the saved game or deals by itself; `value` is what the
  // player chose to play (the colour link's checkpoint, 0 for none).
  virtual void ScreenMade(int value) { (void)value; }
  // A kept play screen shown again starts a new game of `value`.
  virtual void StartNewGame(int value) = 0;
  // The return button above the running game, pressed in `list`: the game's own pause dialog.
  // False when no running game takes it (the player then simply goes home).
  virtual bool TakeReturn(engine::Node* list) = 0;
  // Holds the running game while a dialog covers it, and lets it go again.
  virtual void SetHeld(bool held) { (void)held; }
  // The tip shown above the prop cover while a prop is armed; null when none is.
  virtual const char* ArmedPropTip() const { return nullptr; }

  // The continue dialog, once the continue is paid: the game goes on. `closeDialog` closes the
  // dialog at the point the game needs it closed.
  virtual void Continue(const std::function<void()>& closeDialog) { closeDialog(); }
  // The game's result panel, filled with its score; empty when the game has none.
  virtual std::string ResultTemplate() const { return {}; }
  virtual void FillResult(engine::Node& panel) const { (void)panel; }
};

// The registered games, by id.
class GameModules {
 public:
  static void Register(std::unique_ptr<GameModule> module);
  // Null for 0 and for a game that is not registered.
  static GameModule* Find(int id);
  static void Clear();
};

}  // namespace trio
