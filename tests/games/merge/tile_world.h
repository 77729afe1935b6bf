// A running headless world for the number tiles and the effects (see support/headless_world.h)
// with a small scene shaped like the main scene around a play screen:
//   Tiles/audio                 the sound manager (effects are recorded by the silent device)
//   Tiles/screen/board          a 600 x 600 board container, centred, where tiles are made
//   Tiles/effects               the ParticlesControl, beside the pages
// Tiles are created from their templates; touches go through the input router.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/tween_engine.h"
#include "support/headless_world.h"

namespace trio::testing {

class TileWorld : public testing_support::HeadlessWorld {
 protected:
  TileWorld() {
    LoadScene("Tiles", [](std::string&) {
      auto root = std::make_unique<engine::Node>("Tiles");
      root->SetSize({640, 1136});
      testing_support::layers::Sounds(*root);
      testing_support::layers::Stretched(*root, "screen")->CreateChild("board")->SetSize({600, 600});
      testing_support::layers::Effects(*root);
      return root;
    });
  }

  engine::Node& Scene() { return *runtime_->scene(); }
  engine::Node& Board() { return *Scene().Find("screen/board"); }
  engine::Node& Effects() { return *Scene().Find("effects"); }

  // A tile made from its template under the board; its component, or null.
  template <class T>
  T* Make(const std::string& prefab) {
    std::string error;
    engine::Node* made = engine::Templates::Instantiate(prefab, &Board(), error);
    EXPECT_NE(made, nullptr) << error;
    return made ? made->GetComponent<T>() : nullptr;
  }

  // The same, given its number and its index.
  template <class T>
  T* Make(const std::string& prefab, int number, int idx) {
    T* tile = Make<T>(prefab);
    if (tile) tile->Init(number, idx);
    return tile;
  }

  void Tap(const engine::Node& node) { TapCentre(node); }

  engine::TweenEngine& Tweens() { return *world_.tweens; }
};

}  // namespace trio::testing
