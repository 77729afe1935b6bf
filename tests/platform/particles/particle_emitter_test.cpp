/*
 * Steps ParticleEmitter components by hand on a small node tree and checks how many particles
 * live, where they are and what they draw. A typical test fills a ParticleSettings, adds an
 * emitter, starts it, advances it through Update and then reads the particles or a DrawList. No
 * scene loop runs, so time passes only where a test says so. Where a range is closed to one value
 * the results are exact; otherwise they are checked against bounds.
 */
#include "platform/particles/particle_emitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/scene/node.h"

namespace engine {
namespace {

// One emitter on a node of a small tree, with settings easy to reason about.
class ParticleEmitterTest : public testing::Test {
 protected:
  ParticleEmitterTest() : root("root") { node = root.CreateChild("effect"); }

  static ParticleSettings Settings() {
    ParticleSettings s;
    s.burstCount = 30;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 1.0f;
    s.speedMin = 50;
    s.speedMax = 150;
    s.startSizeMin = s.startSizeMax = 10;
    s.endAlpha = 0;
    return s;
  }
  ParticleEmitter* Add(const ParticleSettings& s) { return node->AddComponent<ParticleEmitter>(s); }
  DrawList Draw(ParticleEmitter& e) {
    DrawList list;
    e.Draw(list, DrawContext{}, e.node()->LocalToWorld());
    return list;
  }
  static void Run(ParticleEmitter& e, float seconds, float dt = 1.0f / 60) {
    // Takes whole steps until t reaches seconds, so the last one may overshoot by up to dt; the
    // time limits in the tests leave room for that.
    for (float t = 0; t < seconds; t += dt) e.Update(dt);
  }

  Node root;
  Node* node;
};

TEST_F(ParticleEmitterTest, PlayThrowsOutTheBurstAndEveryParticleDiesWithinTheLongestLife) {
  ParticleEmitter* e = Add(Settings());
  EXPECT_FALSE(e->IsAlive());
  e->Play();
  EXPECT_EQ(e->particleCount(), 30u);
  EXPECT_TRUE(e->IsAlive());
  Run(*e, 0.45f);
  EXPECT_EQ(e->particleCount(), 30u);  // nobody is shorter-lived than 0.5 s
  // 0.45 + 0.56 = 1.01 s, just past the longest life of 1.0 s.
  Run(*e, 0.56f);
  EXPECT_EQ(e->particleCount(), 0u);
  EXPECT_FALSE(e->IsAlive());
  e->Emit(5);
  EXPECT_EQ(e->particleCount(), 5u);
}

TEST_F(ParticleEmitterTest, ThePoolCapsWhatIsAlive) {
  ParticleSettings s = Settings();
  s.maxParticles = 12;
  ParticleEmitter* e = Add(s);
  e->Play();
  // The burst of 30 has already filled the 12 places, so this request adds nothing.
  e->Emit(100);
  EXPECT_EQ(e->particleCount(), 12u);
}

TEST_F(ParticleEmitterTest, ParticlesStartInTheStartColourAndFadeToTheEndAlpha) {
  ParticleSettings s = Settings();
  s.lifetimeMin = s.lifetimeMax = 1;
  s.endAlpha = 0.2f;
  s.burstCount = 3;
  ParticleEmitter* e = Add(s);
  e->SetStartColor({1, 0, 0, 0.8f});
  e->SetColor({1, 1, 0.5f, 0.5f});  // the widget's tint
  e->Play();
  DrawList list = Draw(*e);
  ASSERT_EQ(list.vertices().size(), 12u);
  // Start colour times tint: alpha 0.8 * 0.5 = 0.4, and blue stays 0. Three particles of four
  // corners make the 12 vertices.
  for (const Vertex& v : list.vertices()) EXPECT_EQ(v.color, (Color{1, 0, 0, 0.4f}));
  e->Update(0.5f);
  list = Draw(*e);
  ASSERT_FALSE(list.vertices().empty());
  // Halfway through life alpha is midway between 0.8 and 0.2, which is 0.5, and the tint halves it
  // to 0.25. The end alpha is a target, not a factor on the start alpha.
  EXPECT_NEAR(list.vertices()[0].color.a, (0.8f + 0.2f) / 2 * 0.5f, 1e-5f);
}

TEST_F(ParticleEmitterTest, TheSameSeedGivesTheSameParticles) {
  // Builds a fresh node and emitter for each call, so no state carries over from one seed to the
  // next.
  auto positions = [&](std::uint32_t seed) {
    Node n("n");
    ParticleSettings s = Settings();
    s.radius = 20;
    s.rotationSpeedMin = -90;
    s.rotationSpeedMax = 90;
    s.seed = seed;
    ParticleEmitter* e = n.AddComponent<ParticleEmitter>(s);
    e->Play();
    Run(*e, 0.3f);
    std::vector<float> out;
    for (size_t i = 0; i < e->particleCount(); ++i) {
      out.push_back(e->particle(i).position.x);
      out.push_back(e->particle(i).position.y);
      out.push_back(e->particle(i).rotation);
    }
    return out;
  };
  EXPECT_EQ(positions(7), positions(7));
  EXPECT_NE(positions(7), positions(8));

  ParticleEmitter* e = Add(Settings());
  e->SetSeed(7);
  e->Emit(1);
  const Vec2 first = e->particle(0).velocity;
  e->SetSeed(7);
  e->Emit(1);
  // Reseeding restarts the random sequence, so the second particle repeats the first one's
  // velocity; index 0 is still the earlier particle because no time has passed.
  EXPECT_EQ(e->particle(1).velocity, first);
}

TEST_F(ParticleEmitterTest, ParticlesFlyAlongTheirDirectionWithinTheSpread) {
  ParticleSettings s = Settings();
  s.direction = 90;
  s.spread = 60;
  s.speedMin = s.speedMax = 100;
  s.burstCount = 50;
  ParticleEmitter* e = Add(s);
  e->Play();
  e->Update(0.25f);
  for (size_t i = 0; i < e->particleCount(); ++i) {
    const Vec2 p = e->particle(i).position;
    // 100 units a second for 0.25 s is 25. The spread is the full width of the fan, so 60 degrees
    // round 90 gives 60 to 120.
    EXPECT_NEAR(p.Length(), 25, 1e-3f);
    const float angle = std::atan2(p.y, p.x) * 180 / 3.14159265f;
    EXPECT_GE(angle, 60 - 1e-3f);
    EXPECT_LE(angle, 120 + 1e-3f);
  }
}

TEST_F(ParticleEmitterTest, GravityBendsTheFlightDownwards) {
  ParticleSettings s = Settings();
  s.direction = 0;
  s.spread = 0;
  s.burstCount = 1;
  s.gravity = {0, -500};
  ParticleEmitter* e = Add(s);
  e->Play();
  Run(*e, 0.4f);
  EXPECT_GT(e->particle(0).position.x, 0);
  // After about 0.4 s the fall speed is near 500 * 0.4 = 200 and the drop near 40, so both limits
  // leave room for the size of the steps.
  EXPECT_LT(e->particle(0).position.y, -20);
  EXPECT_LT(e->particle(0).velocity.y, -190);
}

TEST_F(ParticleEmitterTest, DrawsOneQuadOrDiscPerParticleAtItsPlace) {
  node->SetAnchoredPosition({100, 200});
  ParticleSettings s = Settings();
  s.speedMin = s.speedMax = 0;
  s.burstCount = 4;
  s.startSizeMin = s.startSizeMax = 10;
  s.endSizeScale = 3;
  s.lifetimeMin = s.lifetimeMax = 1;
  ParticleEmitter* e = Add(s);
  e->Play();
  e->Update(0.5f);  // twice the size now
  DrawList list = Draw(*e);
  // Four quads of 4 vertices and 6 indices give 16 and 24. Size grows from 10 towards 30, so at
  // half life it is 20 and the first quad reaches 10 either side of (100, 200).
  ASSERT_EQ(list.vertices().size(), 16u);
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].indexCount, 24u);
  EXPECT_EQ(list.batches()[0].texture, nullptr);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (size_t i = 0; i < 4; ++i) {
    minX = std::min(minX, list.vertices()[i].position.x);
    maxX = std::max(maxX, list.vertices()[i].position.x);
    minY = std::min(minY, list.vertices()[i].position.y);
    maxY = std::max(maxY, list.vertices()[i].position.y);
  }
  EXPECT_FLOAT_EQ(minX, 90);
  EXPECT_FLOAT_EQ(maxX, 110);
  EXPECT_FLOAT_EQ(minY, 190);
  EXPECT_FLOAT_EQ(maxY, 210);

  s.shape = ParticleShape::Disc;
  e->SetSettings(s);
  list = Draw(*e);
  // New settings keep the living particles, so the same four are drawn again as discs of 17
  // vertices and 16 triangles.
  EXPECT_EQ(list.vertices().size(), 4u * 17u);
  EXPECT_EQ(list.batches()[0].indexCount, 4u * 16u * 3u);

  s.picture = "images/sparkle";  // nothing can load it here: the flat shape stands in
  e->SetSettings(s);
  list = Draw(*e);
  EXPECT_EQ(list.vertices().size(), 4u * 17u);
}

TEST_F(ParticleEmitterTest, WorldSpaceParticlesStayBehindWhenTheNodeMoves) {
  ParticleSettings s = Settings();
  s.speedMin = s.speedMax = 0;
  s.burstCount = 1;
  ParticleEmitter* local = Add(s);
  s.space = SimulationSpace::World;
  Node* other = root.CreateChild("other");
  ParticleEmitter* world = other->AddComponent<ParticleEmitter>(s);
  local->Play();
  world->Play();
  // Moved after the burst: the local particle follows its node to 300, while the world one keeps
  // the place where it was thrown out.
  node->SetAnchoredPosition({300, 0});
  other->SetAnchoredPosition({300, 0});
  auto centreX = [this](ParticleEmitter& e) {
    DrawList list = Draw(e);
    float x = 0;
    for (size_t i = 0; i < 4; ++i) x += list.vertices()[i].position.x / 4;
    return x;
  };
  EXPECT_FLOAT_EQ(centreX(*local), 300);
  EXPECT_FLOAT_EQ(centreX(*world), 0);
}

TEST_F(ParticleEmitterTest, ARateKeepsEmittingForItsDurationOrUntilStopped) {
  ParticleSettings s = Settings();
  s.burstCount = 0;
  s.rate = 20;
  s.duration = 0.5f;
  s.lifetimeMin = s.lifetimeMax = 10;
  ParticleEmitter* e = Add(s);
  e->Play();
  Run(*e, 1, 0.05f);
  // 20 a second for 0.5 s is 10, and a life of 10 s keeps them all in the count.
  EXPECT_EQ(e->particleCount(), 10u);
  EXPECT_FALSE(e->isPlaying());

  s.duration = 0;
  e->SetSettings(s);
  // A duration of 0 sets no end. The ten from the first run must be cleared here, or the count
  // below would be 30.
  e->Stop(true, true);
  e->Play();
  Run(*e, 1, 0.1f);
  EXPECT_EQ(e->particleCount(), 20u);
  e->Stop();
  Run(*e, 1, 0.1f);
  EXPECT_EQ(e->particleCount(), 20u);
  EXPECT_TRUE(e->IsAlive());
}

TEST_F(ParticleEmitterTest, PlayReachesTheEmittersBelowAndIsAliveCountsThem) {
  ParticleEmitter* parentEmitter = Add(Settings());
  ParticleSettings s = Settings();
  s.lifetimeMin = s.lifetimeMax = 3;
  ParticleEmitter* child = node->CreateChild("child")->AddComponent<ParticleEmitter>(s);
  parentEmitter->Play();
  EXPECT_EQ(child->particleCount(), 30u);
  Run(*parentEmitter, 1.1f);
  // After 1.1 s the parent's particles are past their 1.0 s limit while the child's have 3 s,
  // which tells the two forms of IsAlive apart.
  Run(*child, 1.1f);
  EXPECT_FALSE(parentEmitter->IsAlive(false));
  EXPECT_TRUE(parentEmitter->IsAlive());
  parentEmitter->Stop(true, true);
  EXPECT_FALSE(parentEmitter->IsAlive());
}

TEST_F(ParticleEmitterTest, DestroyWhenDoneDestroysTheNodeOnceEverythingIsGone) {
  ParticleSettings s = Settings();
  s.destroyWhenDone = true;
  s.lifetimeMin = s.lifetimeMax = 1;
  ParticleEmitter* e = Add(s);
  Run(*e, 0.5f);
  EXPECT_FALSE(node->pendingDestroy());  // never played: nothing to be done with
  e->Play();
  Run(*e, 0.9f);
  EXPECT_FALSE(node->pendingDestroy());
  Run(*e, 0.2f);
  EXPECT_TRUE(node->pendingDestroy());
}

TEST_F(ParticleEmitterTest, PlayOnStartPlaysWhenTheSceneStartsIt) {
  ParticleSettings s = Settings();
  s.playOnStart = true;
  ParticleEmitter* e = Add(s);
  EXPECT_EQ(e->particleCount(), 0u);
  e->Start();
  EXPECT_EQ(e->particleCount(), 30u);
  EXPECT_FALSE(e->HitTest({0, 0}));
}

}  // namespace
}  // namespace engine
