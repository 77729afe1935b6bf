// The effects of the number games: explosions made beside the effects layer, each gone 2 s
// after it started, and the choose-all pulse over board tiles, which toggles.
#include "games/common/particles_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "games/merge/g00101.h"
#include "platform/particles/particle_emitter.h"
#include "tests/games/merge/tile_world.h"

namespace trio::testing {
namespace {

class ParticlesControlTest : public TileWorld {
 protected:
  ParticlesControl& Control() { return *ParticlesControl::GetInstance(); }
  // Looks among the children of the scene, where the effects are made, and leaves out nodes
  // already marked for destruction, since those can still be listed until a later frame.
  std::vector<engine::Node*> Explosions() {
    std::vector<engine::Node*> found;
    for (const auto& child : Scene().children())
      if (child->name() == "eff_comp" && !child->pendingDestroy()) found.push_back(child.get());
    return found;
  }
  // The nodes belong to the scene, so these pointers are valid only until the nodes are destroyed.
  std::vector<NumberTile*> Tiles(int count) {
    std::vector<NumberTile*> tiles;
    for (int i = 0; i < count; ++i) {
      G00101* tile = Make<G00101>("Prefabs/G00101");
      tile->Init(i + 1, i);
      tiles.push_back(tile);
    }
    return tiles;
  }
};

TEST_F(ParticlesControlTest, TheSceneInstanceIsRegistered) {
  ASSERT_NE(ParticlesControl::GetInstance(), nullptr);
  EXPECT_EQ(ParticlesControl::GetInstance()->node(), &Effects());
  // Destroying the node must also clear the registered instance, or later callers would get a
  // dangling pointer.
  Effects().Destroy();
  Frame();
  EXPECT_EQ(ParticlesControl::GetInstance(), nullptr);
}

TEST_F(ParticlesControlTest, ExplosionBurstsInTheColourWhereAsked) {
  const engine::Color pink = engine::Color::FromHex("#D0438F");
  Control().PlayExplodeEffic({200, 700}, pink);
  const std::vector<engine::Node*> made = Explosions();
  ASSERT_EQ(made.size(), 1u);
  engine::Node* effect = made[0];
  EXPECT_EQ(effect->parent(), Effects().parent());
  EXPECT_EQ(effect->worldPosition(), (engine::Vec2{200, 700}));
  auto* own = effect->GetComponent<engine::ParticleEmitter>();
  auto* child = effect->Find("child")->GetComponent<engine::ParticleEmitter>();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(child, nullptr);
  // The colour asked for is checked on the child emitter, not on the effect's own.
  EXPECT_EQ(child->startColor(), pink);
  // The emitters need a frame to produce their first particles.
  Frame();
  EXPECT_GT(own->particleCount(), 0u);
  EXPECT_GT(child->particleCount(), 0u);
}

// The first effect starts at 0 s, the other two at 0.5 s. All three are there at 1.95 s, two at
// 2.05 and 2.45 s, none at 2.55 s, so each runs on its own clock.
TEST_F(ParticlesControlTest, EachExplosionGoesTwoSecondsAfterItStarted) {
  Control().PlayExplodeEffic({100, 500}, engine::Color{1, 0, 0, 1});
  Wait(0.5f);
  Control().PlayExplodeEffic({300, 500}, engine::Color{0, 1, 0, 1});
  Control().PlayExplodeEffic({500, 500}, engine::Color{0, 0, 1, 1});
  ASSERT_EQ(Explosions().size(), 3u);
  Wait(1.45f);
  EXPECT_EQ(Explosions().size(), 3u);
  Wait(0.1f);
  ASSERT_EQ(Explosions().size(), 2u);
  for (engine::Node* left : Explosions()) EXPECT_NE(left->worldPosition().x, 100);
  Wait(0.4f);
  EXPECT_EQ(Explosions().size(), 2u);
  Wait(0.1f);
  EXPECT_TRUE(Explosions().empty());
  // Explosions() skips marked nodes, so this checks that they have really left the scene.
  Frame();
  EXPECT_EQ(Scene().Find("eff_comp"), nullptr);
}

TEST_F(ParticlesControlTest, StopWithoutAPulseChangesNothing) {
  std::vector<NumberTile*> tiles = Tiles(2);
  // An unusual scale shows whether a stop without a pulse wrongly resets tiles to 1.
  tiles[0]->node()->SetLocalScale(0.5f);
  // The count from before, so that a leftover or newly started tween shows up.
  const size_t tweens = Tweens().ActiveCount();
  Control().StopChooseAllEffic();
  Control().PlayChooseAllEffic(tiles, 0);  // remembered, but not a pulse
  Control().StopChooseAllEffic();
  Frame();
  EXPECT_FALSE(Control().isRunninig);
  EXPECT_TRUE(Control().m_actions.empty());
  EXPECT_EQ(Tweens().ActiveCount(), tweens);
  EXPECT_EQ(tiles[0]->node()->localScale(), (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(tiles[1]->node()->localScale(), (engine::Vec2{1, 1}));
}

// Types 1, 2 and 3 all pulse alike: down to 0.95 at 0.5 s, back to 1 at 1 s, then round again, so
// at 1.3 s the scale is below 0.99.
TEST_F(ParticlesControlTest, ChooseAllPulsesUntilToggledOff) {
  for (int type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    std::vector<NumberTile*> tiles = Tiles(3);
    Control().PlayChooseAllEffic(tiles, type);
    EXPECT_TRUE(Control().isRunninig);
    // One running action for each of the three tiles.
    EXPECT_EQ(Control().m_actions.size(), 3u);
    Wait(0.5f);
    for (NumberTile* tile : tiles) EXPECT_NEAR(tile->node()->localScale().x, 0.95f, 0.005f);
    Wait(0.5f);
    for (NumberTile* tile : tiles) EXPECT_NEAR(tile->node()->localScale().x, 1.0f, 0.005f);
    Wait(0.3f);
    EXPECT_LT(tiles[0]->node()->localScale().x, 0.99f);  // still going round
    Control().StopChooseAllEffic();
    EXPECT_FALSE(Control().isRunninig);
    EXPECT_TRUE(Control().m_actions.empty());
    // Time passes after the stop to show that no tween goes on moving the tiles; each must rest at
    // exactly 1.
    Wait(0.3f);
    for (NumberTile* tile : tiles) EXPECT_EQ(tile->node()->localScale(), (engine::Vec2{1, 1}));
    // The next type starts with fresh tiles.
    for (NumberTile* tile : tiles) tile->node()->Destroy();
    Frame();
  }
}

// A destroyed tile must leave both the remembered tiles and the running actions, so that the stop
// below touches only the tile that is left.
TEST_F(ParticlesControlTest, ATileDestroyedWhilePulsingIsForgotten) {
  std::vector<NumberTile*> tiles = Tiles(2);
  Control().PlayChooseAllEffic(tiles, 3);
  // Stops partway down, so the remaining tile is smaller than 1 when the pulse is switched off.
  Wait(0.2f);
  tiles[0]->node()->Destroy();
  Frame();
  EXPECT_EQ(Control().blocks, std::vector<NumberTile*>{tiles[1]});
  EXPECT_EQ(Control().m_actions.size(), 1u);
  Control().StopChooseAllEffic();
  EXPECT_EQ(tiles[1]->node()->localScale(), (engine::Vec2{1, 1}));
}

}  // namespace
}  // namespace trio::testing
