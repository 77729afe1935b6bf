// What a particle emitter throws out: how many, how fast, where to, for how long, and how each
// particle looks over its life. Sizes, speeds and distances are in the emitter node's local
// units; angles in degrees, counter-clockwise from +x (90 is straight up).
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/geometry.h"

namespace engine {

enum class ParticleShape { Square, Disc };

// Local: the particles move with the emitter's node. World: once out, they stay where they are
// in the canvas, whatever the node does afterwards.
enum class SimulationSpace { Local, World };

struct ParticleSettings {
  int burstCount = 20;  // thrown out at once by Play()
  float rate = 0;       // then particles per second while playing; 0 = a burst only
  float duration = 0;   // seconds the rate lasts; 0 = until Stop()
  Color startColor{1, 1, 1, 1};
  float endAlpha = 0;  // the alpha a particle fades to by the end of its life
  float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
  float speedMin = 100, speedMax = 300;
  float direction = 90;
  float spread = 360;  // full width of the cone of directions
  float radius = 0;    // particles start anywhere within this distance of the pivot
  Vec2 gravity{0, 0};  // units per second per second
  float startSizeMin = 10, startSizeMax = 20;
  float endSizeScale = 1;                            // size at the end of life, relative to the start size
  float rotationSpeedMin = 0, rotationSpeedMax = 0;  // degrees per second
  std::string picture;                               // resource path; empty draws flat shapes
  ParticleShape shape = ParticleShape::Square;
  SimulationSpace space = SimulationSpace::Local;
  bool playOnStart = false;
  bool destroyWhenDone = false;  // destroys the node once played and every particle is gone
  int maxParticles = 200;        // the pool; emission beyond it is dropped
  std::uint32_t seed = 1;
};

inline constexpr int kMaxParticlePool = 10000;

// Fills `out` from a template's component object. Ranges are a number or [min, max]
// ("lifetime", "speed", "startSize", "rotationSpeed"). False with `error` naming the member.
bool ReadParticleSettings(const nlohmann::json& params, ParticleSettings& out, std::string& error);

}  // namespace engine
