/*
 * Simulates and draws particles kept in a fixed pool whose first alive_ entries are the live ones.
 * Emit appends to that range and Simulate fills each gap with the last live particle, so pool
 * order says nothing about age. Update ages the existing particles before it emits new ones; Draw
 * works out the current size and alpha from age and leaves the particles unchanged. Play, Stop and
 * IsAlive can also cover the emitters on nodes further down the tree.
 */
#include "platform/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/texture_cache.h"
#include "platform/scene/node.h"
#include "platform/world.h"

namespace engine {

namespace {

constexpr int kDiscSegments = 16;
constexpr float kDegrees = std::numbers::pi_v<float> / 180;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Every emitter on `node` and below it, without building a list (this runs every frame).
template <class F>
bool AnyEmitterBelow(const Node& node, F&& test) {
  for (const auto& child : node.children()) {
    for (const auto& c : child->components())
      if (auto* e = dynamic_cast<const ParticleEmitter*>(c.get()); e && !c->destroyed() && test(*e))
        return true;
    if (AnyEmitterBelow(*child, test)) return true;
  }
  return false;
}

// Begins with the children: components on `node` itself are not visited, so an emitter that passes
// its own node is not called back.
template <class F>
void ForEachEmitterBelow(Node& node, F&& f) {
  for (const auto& child : node.children()) {
    for (const auto& c : child->components())
      if (auto* e = dynamic_cast<ParticleEmitter*>(c.get()); e && !c->destroyed()) f(*e);
    ForEachEmitterBelow(*child, f);
  }
}

}  // namespace

// random_ is seeded from settings_, which works because settings_ is declared first in the class
// and so is initialised first.
ParticleEmitter::ParticleEmitter(ParticleSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {
  SetRaycastTarget(false);  // effects never catch touches
  settings_.maxParticles = std::clamp(settings_.maxParticles, 1, kMaxParticlePool);
  pool_.resize(static_cast<size_t>(settings_.maxParticles));
  discVertices_.resize(kDiscSegments + 1);
  for (int k = 0; k < kDiscSegments; ++k) {
    discIndices_.push_back(0);
    discIndices_.push_back(1 + k);
    // Each triangle joins the centre, vertex 0, to two neighbouring rim vertices. The modulo
    // closes the circle: the last one, k = 15, is 0, 16, 1.
    discIndices_.push_back(1 + (k + 1) % kDiscSegments);
  }
}

void ParticleEmitter::SetSettings(const ParticleSettings& settings) {
  const int size = std::clamp(settings.maxParticles, 1, kMaxParticlePool);
  settings_ = settings;
  settings_.maxParticles = size;
  if (static_cast<size_t>(size) != pool_.size()) {
    // Live particles are kept when the size is unchanged; otherwise every slot is reset, so alive_
    // must return to zero with them.
    pool_.assign(static_cast<size_t>(size), Particle{});
    alive_ = 0;
  }
}

void ParticleEmitter::SetSeed(std::uint32_t seed) {
  settings_.seed = seed;
  random_.seed(seed);
}

// Dividing a 24-bit number by 2^24 gives a value from 0 up to but not including 1, and a float
// holds each of these exactly.
float ParticleEmitter::Random01() {
  // 24 random bits: the same numbers from every standard library, unlike the distributions.
  return static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f);
}

float ParticleEmitter::Between(float min, float max) { return min + (max - min) * Random01(); }

// Every particle takes seven random numbers in a fixed order, even where a minimum equals its
// maximum. Adding, removing or reordering a draw changes the picture that a given seed produces.
// In world space the node's transform is applied once, here, so particles already out do not
// follow the node when it moves.
void ParticleEmitter::Emit(int count) {
  const ParticleSettings& s = settings_;
  const bool world = s.space == SimulationSpace::World && node();
  const Affine2 toWorld = world ? node()->LocalToWorld() : Affine2{};
  // The square root of the determinant is the mean scale: stretching by 2 across and 8 up gives
  // sqrt(16) = 4.
  const float worldScale = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));
  for (int i = 0; i < count && alive_ < pool_.size(); ++i) {
    Particle& p = pool_[alive_++];
    // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to 120
    // degrees.
    const float angle = (s.direction + (Random01() - 0.5f) * s.spread) * kDegrees;
    const float speed = Between(s.speedMin, s.speedMax);
    // The square root spreads particles evenly over the disc's area. A draw of 0.25 gives half the
    // radius, and that inner circle holds a quarter of the area; without the root they would crowd
    // the centre.
    const float r = s.radius * std::sqrt(Random01());
    const float around = Random01() * 2 * std::numbers::pi_v<float>;
    const Vec2 offset{r * std::cos(around), r * std::sin(around)};
    const Vec2 velocity{std::cos(angle) * speed, std::sin(angle) * speed};
    p.position = world ? toWorld.Apply(offset) : offset;
    p.velocity = world ? toWorld.ApplyVector(velocity) : velocity;
    p.size = Between(s.startSizeMin, s.startSizeMax) * (world ? worldScale : 1.0f);
    p.lifetime = Between(s.lifetimeMin, s.lifetimeMax);
    p.spin = Between(s.rotationSpeedMin, s.rotationSpeedMax);
    p.rotation = 0;
    p.age = 0;
    p.color = s.startColor;
  }
}

// Particles still alive from an earlier play are kept. playTime_ and rateEmitted_ must be reset
// together, since Update compares them. Children get Play(false) because the walk already reaches
// every level.
void ParticleEmitter::Play(bool withChildren) {
  playing_ = true;
  played_ = true;
  playTime_ = 0;
  rateEmitted_ = 0;
  Emit(settings_.burstCount);
  if (settings_.rate <= 0) playing_ = false;  // nothing more to emit
  if (withChildren && node()) ForEachEmitterBelow(*node(), [](ParticleEmitter& e) { e.Play(false); });
}

void ParticleEmitter::Stop(bool withChildren, bool clear) {
  playing_ = false;
  if (clear) alive_ = 0;
  if (withChildren && node())
    ForEachEmitterBelow(*node(), [clear](ParticleEmitter& e) { e.Stop(false, clear); });
}

bool ParticleEmitter::IsAlive(bool withChildren) const {
  if (playing_ || alive_ > 0) return true;
  return withChildren && node() && AnyEmitterBelow(*node(), [](const ParticleEmitter& e) {
           return e.isPlaying() || e.particleCount() > 0;
         });
}

void ParticleEmitter::Start() {
  if (settings_.playOnStart) Play();
}

void ParticleEmitter::Simulate(float dt) {
  const Vec2 gravity = settings_.gravity;
  for (size_t i = 0; i < alive_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // `i` stays where it is, so the particle moved into this slot is still aged and moved in
      // this pass.
      p = pool_[--alive_];  // the last live particle takes this slot
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
}

void ParticleEmitter::Update(float dt) {
  // Written as a negation so that NaN becomes 0 too, not just negative steps.
  if (!(dt > 0)) dt = 0;
  Simulate(dt);
  if (playing_) {
    // Counted from the start of play rather than summed per frame, so rounding never loses a
    // particle: after t seconds exactly rate * t have come out.
    playTime_ += dt;
    const bool timed = settings_.duration > 0;
    const double active = timed ? std::min<double>(playTime_, settings_.duration) : playTime_;
    // The number due by now less the number already counted. At a rate of 10, 0.25 s gives 2 and
    // 0.3 s gives 3; the small addition keeps a product just under a whole number from losing one.
    // Capping the time at `duration` stops a long last frame from emitting extra.
    const auto due = static_cast<long long>(std::floor(settings_.rate * active + 1e-4)) - rateEmitted_;
    if (due > 0) {
      Emit(static_cast<int>(std::min<long long>(due, kMaxParticlePool)));
      // Counts the full amount even if the pool had no room, so particles that did not fit are
      // skipped, not emitted later.
      rateEmitted_ += due;
    }
    if (timed && playTime_ >= settings_.duration - 1e-6) playing_ = false;
  }
  // played_ keeps an emitter that has not played yet from being destroyed. IsAlive also waits for
  // emitters below, which would go with the node.
  if (settings_.destroyWhenDone && played_ && node() && !IsAlive()) node()->Destroy();
}

std::shared_ptr<Texture> ParticleEmitter::TextureFor(float pixels) {
  World* world = World::TryGet();
  TextureCache* cache = world ? world->textures.get() : nullptr;
  if (!cache) return nullptr;
  const int side = TextureCache::StepSize(
      static_cast<int>(std::ceil(std::clamp(pixels, 1.0f, float(TextureCache::kMaxSide)))));
  const unsigned generation = cache->CurrentGeneration();
  // Whatever Picture returned, null included, is reused until the size, the cache generation or
  // the picture name changes.
  if (side != texturePixels_ || generation != textureGeneration_ || texturePicture_ != settings_.picture) {
    texture_ = cache->Picture(settings_.picture, side, side);
    texturePixels_ = side;
    textureGeneration_ = generation;
    texturePicture_ = settings_.picture;
  }
  return texture_;
}

void ParticleEmitter::DrawDisc(DrawList& list, const Affine2& toPixels, Vec2 center, float radius,
                               Color color) {
  discVertices_[0] = {toPixels.Apply(center), color, {0.5f, 0.5f}};
  for (int k = 0; k < kDiscSegments; ++k) {
    const float a = static_cast<float>(k) * 2 * std::numbers::pi_v<float> / kDiscSegments;
    const Vec2 rim{std::cos(a), std::sin(a)};
    discVertices_[1 + k] = {
        toPixels.Apply(center + rim * radius), color, {0.5f + rim.x / 2, 0.5f - rim.y / 2}};
  }
  list.AddTriangles(nullptr, discVertices_.data(), discVertices_.size(), discIndices_.data(),
                    discIndices_.size());
}

void ParticleEmitter::Draw(DrawList& list, const DrawContext& ctx, const Affine2& world) {
  if (alive_ == 0) return;
  const ParticleSettings& s = settings_;
  const Affine2 toPixels =
      s.space == SimulationSpace::World ? ctx.canvasToPixels : ctx.canvasToPixels * world;
  const Color tint = color();
  const float alpha = tint.a * ctx.alpha;
  if (alpha <= 0) return;

  std::shared_ptr<Texture> texture;
  if (!s.picture.empty()) {
    float largest = 0;
    // One texture serves all particles, so it is sized for the largest. With a size of 20, an end
    // scale of 0.5 and 2 pixels per unit it asks for 20 * 1 * 2 = 40 pixels.
    for (size_t i = 0; i < alive_; ++i) largest = std::max(largest, pool_[i].size);
    const float pixelsPerUnit = std::sqrt(std::fabs(toPixels.a * toPixels.d - toPixels.b * toPixels.c));
    texture = TextureFor(largest * std::max(1.0f, s.endSizeScale) * pixelsPerUnit);
  }

  static constexpr Vec2 kUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (size_t i = 0; i < alive_; ++i) {
    const Particle& p = pool_[i];
    // A lifetime of 0 counts as the end of life, which avoids dividing by zero. Halfway through
    // life, size 10 with an end scale of 0.5 is drawn at 7.5.
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    const float size = p.size * Lerp(1, s.endSizeScale, life);
    const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b,
                  Lerp(p.color.a, s.endAlpha, life) * alpha};
    if (size <= 0 || c.a <= 0) continue;
    const float h = size / 2;
    // Without a texture, even when a picture is named, the shape decides: discs are drawn here,
    // squares as the untextured quad below.
    if (!texture && s.shape == ParticleShape::Disc) {
      DrawDisc(list, toPixels, p.position, h, c);
      continue;
    }
    const float rad = p.rotation * kDegrees;
    const Vec2 u{std::cos(rad) * h, std::sin(rad) * h};  // half of the particle's own x axis
    const Vec2 v{-u.y, u.x};                             // and of its y axis (up)
    // Top-left, top-right, bottom-right, bottom-left as seen (y up locally).
    const Vec2 corners[4] = {toPixels.Apply(p.position - u + v), toPixels.Apply(p.position + u + v),
                             toPixels.Apply(p.position + u - v), toPixels.Apply(p.position - u - v)};
    list.AddQuad(texture, corners, kUvs, c);
  }
}

}  // namespace engine
