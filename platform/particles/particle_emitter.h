// A burst of small flat squares, discs or pictures flying out from a widget: explosions,
// glows, sparkles. Play() throws out `burstCount` particles at once and then, with a rate,
// keeps emitting until Stop() or the end of `duration`. Each particle flies with its start
// velocity under gravity, turns, grows or shrinks and fades from the start colour's alpha to
// `endAlpha`. The widget's own colour tints them all. Randomness comes from the emitter's own
// seeded generator, so the same seed always gives the same picture. The particles live in a
// pool made once: playing allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/particles/particle_settings.h"
#include "platform/widgets/graphic.h"

namespace engine {

class ParticleEmitter : public Graphic {
 public:
  struct Particle {
    Vec2 position;  // local units, or canvas units when simulated in world space
    Vec2 velocity;
    Color color;     // as emitted
    float size = 0;  // at the start of life, in the units of `position`
    float age = 0;
    float lifetime = 0;
    float rotation = 0;  // degrees
    float spin = 0;      // degrees per second
  };

  explicit ParticleEmitter(ParticleSettings settings = {});
  std::string_view ClassName() const override { return "ParticleEmitter"; }

  const ParticleSettings& settings() const { return settings_; }
  // Takes effect for particles emitted from now on; a new pool size drops the live particles.
  // The generator carries on: SetSeed restarts it.
  void SetSettings(const ParticleSettings& settings);
  Color startColor() const { return settings_.startColor; }
  void SetStartColor(Color color) { settings_.startColor = color; }
  // Restarts the generator, so what follows repeats exactly for the same seed.
  void SetSeed(std::uint32_t seed);

  // Throws out `count` particles now (as many as the pool has room for).
  void Emit(int count);
  // A burst, then the rate; with `withChildren` also every emitter below this node.
  void Play(bool withChildren = true);
  // Ends emission; the particles out already live on unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  bool isPlaying() const { return playing_; }
  // Emitting, or particles still alive (here, or below with `withChildren`).
  bool IsAlive(bool withChildren = true) const;
  size_t particleCount() const { return alive_; }
  const Particle& particle(size_t i) const { return pool_[i]; }

  void Start() override;
  // Ages and moves the particles, emits at the rate, and destroys the node when done if asked.
  void Update(float dt) override;
  void Draw(DrawList& list, const DrawContext& ctx, const Affine2& world) override;
  bool HitTest(Vec2) const override { return false; }

 private:
  float Random01();
  float Between(float min, float max);
  void Simulate(float dt);
  std::shared_ptr<Texture> TextureFor(float pixels);
  void DrawDisc(DrawList& list, const Affine2& toPixels, Vec2 center, float radius, Color color);

  ParticleSettings settings_;
  std::mt19937 random_;
  std::vector<Particle> pool_;
  size_t alive_ = 0;
  bool playing_ = false;
  bool played_ = false;
  double playTime_ = 0;
  long long rateEmitted_ = 0;

  std::shared_ptr<Texture> texture_;
  std::string texturePicture_;
  int texturePixels_ = -1;
  unsigned textureGeneration_ = 0;
  std::vector<Vertex> discVertices_;
  std::vector<int> discIndices_;
};

}  // namespace engine
