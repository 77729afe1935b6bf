/*
 * Reads particle settings from a JSON object, all or nothing. Values go into a copy of the
 * caller's settings, which is assigned back after the last check has passed, so a failed read
 * leaves the caller's settings as they were. The reads are chained with &&: the first failure ends
 * the chain, and the message in `error` is about that key.
 */
#include "platform/particles/particle_settings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/templates/template_fields.h"
#include "platform/widgets/widget_params.h"

namespace engine {

namespace {

// Returns false so that a caller can report and leave in one statement. Replaces any earlier
// message: "spread" with "at most 360" reads "spread" must be at most 360.
bool Fail(std::string_view key, std::string_view what, std::string& error) {
  error.assign("\"").append(key).append("\" must be ").append(what);
  return false;
}

// A number, or [min, max] with min <= max; both at least `lowest`.
bool ReadRange(const nlohmann::json& obj, std::string_view key, float lowest, float& min, float& max,
               std::string& error) {
  // A missing key is no error: min and max keep the values they came with.
  if (!obj.contains(key)) return true;
  const auto& v = obj.at(std::string(key));
  // The wording covers two limits, 0 and none at all (-INFINITY); a different `lowest` would need
  // its own text.
  const std::string what = lowest == 0 ? "a number of 0 or more, or [min, max] with 0 <= min <= max"
                                       : "a number, or [min, max] with min <= max";
  Vec2 range;
  if (v.is_number()) {
    float f = 0;
    if (!ReadMember(obj, key, f, error)) return false;
    // A single number stands for both ends: 5 becomes 5 to 5, so there is no variation.
    range = {f, f};
  } else if (!v.is_array() || !ReadMember(obj, key, range, error)) {
    return Fail(key, what, error);
  }
  // The negated comparisons also turn away NaN, which fails every comparison.
  if (!(range.x >= lowest) || !(range.y >= range.x)) return Fail(key, what, error);
  min = range.x;
  max = range.y;
  return true;
}

// Both limits are allowed values. `out` is written after the range check, so a rejected number
// never reaches it.
bool ReadCount(const nlohmann::json& obj, std::string_view key, int lowest, int highest, int& out,
               std::string& error) {
  int v = out;
  if (!ReadMember(obj, key, v, error)) return false;
  if (v < lowest || v > highest)
    return Fail(key, "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest),
                error);
  out = v;
  return true;
}

}  // namespace

bool ReadParticleSettings(const nlohmann::json& p, ParticleSettings& out, std::string& error) {
  if (!p.is_object()) {
    error = "the parameters must be a JSON object";
    return false;
  }
  // These are the same 21 keys that are read below; a new setting needs an entry in both places.
  if (!CheckMembers(p,
                    {"burstCount",      "rate",          "duration", "startColor", "endAlpha", "lifetime",
                     "speed",           "direction",     "spread",   "radius",     "gravity",  "startSize",
                     "endSizeScale",    "rotationSpeed", "picture",  "shape",      "space",    "playOnStart",
                     "destroyWhenDone", "maxParticles",  "seed"},
                    error))
    return false;
  ParticleSettings s = out;
  // ReadCount works on an int, so the top bit is masked off to give it a starting value within its
  // range of 0 to 0x7fffffff.
  int seed = static_cast<int>(s.seed & 0x7fffffff);
  const bool ok =
      ReadCount(p, "burstCount", 0, kMaxParticlePool, s.burstCount, error) &&
      ReadNonNegative(p, "rate", s.rate, error) && ReadNonNegative(p, "duration", s.duration, error) &&
      ReadColor(p, "startColor", s.startColor, error) && ReadUnitInterval(p, "endAlpha", s.endAlpha, error) &&
      ReadRange(p, "lifetime", 0, s.lifetimeMin, s.lifetimeMax, error) &&
      ReadRange(p, "speed", 0, s.speedMin, s.speedMax, error) &&
      ReadMember(p, "direction", s.direction, error) && ReadNonNegative(p, "spread", s.spread, error) &&
      ReadNonNegative(p, "radius", s.radius, error) && ReadMember(p, "gravity", s.gravity, error) &&
      ReadRange(p, "startSize", 0, s.startSizeMin, s.startSizeMax, error) &&
      ReadNonNegative(p, "endSizeScale", s.endSizeScale, error) &&
      ReadRange(p, "rotationSpeed", -INFINITY, s.rotationSpeedMin, s.rotationSpeedMax, error) &&
      ReadMember(p, "picture", s.picture, error) &&
      ReadChoice<ParticleShape>(
          p, "shape", {{"square", ParticleShape::Square}, {"disc", ParticleShape::Disc}}, s.shape, error) &&
      ReadChoice<SimulationSpace>(p, "space",
                                  {{"local", SimulationSpace::Local}, {"world", SimulationSpace::World}},
                                  s.space, error) &&
      ReadMember(p, "playOnStart", s.playOnStart, error) &&
      ReadMember(p, "destroyWhenDone", s.destroyWhenDone, error) &&
      ReadCount(p, "maxParticles", 1, kMaxParticlePool, s.maxParticles, error) &&
      ReadCount(p, "seed", 0, 0x7fffffff, seed, error);
  if (!ok) return false;
  // ReadNonNegative checks just the lower end, so the full circle is enforced here, before
  // anything is handed back.
  if (s.spread > 360) return Fail("spread", "at most 360", error);
  s.seed = static_cast<std::uint32_t>(seed);
  out = s;
  return true;
}

}  // namespace engine
