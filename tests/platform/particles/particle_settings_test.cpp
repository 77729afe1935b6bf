/*
 * Checks how particle parameters written as JSON become ParticleSettings, and how the registered
 * component factory turns the same JSON into an emitter. The reader is tried with a full
 * description, with an almost empty one and with a table of faulty ones. A refusal must name the
 * member at fault and leave the caller's settings untouched. The last test goes through the
 * registry, so it covers the path from a component's type name to a live ParticleEmitter.
 */
#include "platform/particles/particle_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/particles/particle_emitter.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"

namespace engine {
namespace {

using nlohmann::json;

TEST(ParticleSettingsJson, ReadsEveryParameter) {
  const json p = json::parse(R"({
    "type": "ParticleEmitter", "burstCount": 40, "rate": 12.5, "duration": 5,
    "startColor": "#ff000080", "endAlpha": 0.25, "lifetime": [0.4, 0.9], "speed": 200,
    "direction": 270, "spread": 45, "radius": 8, "gravity": [0, -300], "startSize": [6, 12],
    "endSizeScale": 0.5, "rotationSpeed": [-180, 180], "picture": "images/diamond", "shape": "disc",
    "space": "world", "playOnStart": true, "destroyWhenDone": true, "maxParticles": 64, "seed": 99
  })");
  ParticleSettings s;
  std::string error;
  // An assertion rather than an expectation: the checks below mean nothing if reading failed, and
  // the reader's message is printed.
  ASSERT_TRUE(ReadParticleSettings(p, s, error)) << error;
  EXPECT_EQ(s.burstCount, 40);
  EXPECT_EQ(s.rate, 12.5f);
  EXPECT_EQ(s.duration, 5.0f);
  // The colour is #rrggbbaa, so the last byte 0x80 becomes an alpha of 128/255, about 0.502.
  EXPECT_EQ(s.startColor, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(s.endAlpha, 0.25f);
  EXPECT_EQ(s.lifetimeMin, 0.4f);
  EXPECT_EQ(s.lifetimeMax, 0.9f);
  // A single number stands for a range of no width: 200 sets both ends, whereas lifetime's pair
  // sets them separately.
  EXPECT_EQ(s.speedMin, 200.0f);
  EXPECT_EQ(s.speedMax, 200.0f);
  EXPECT_EQ(s.direction, 270.0f);
  EXPECT_EQ(s.spread, 45.0f);
  EXPECT_EQ(s.radius, 8.0f);
  EXPECT_EQ(s.gravity, (Vec2{0, -300}));
  EXPECT_EQ(s.startSizeMin, 6.0f);
  EXPECT_EQ(s.startSizeMax, 12.0f);
  EXPECT_EQ(s.endSizeScale, 0.5f);
  EXPECT_EQ(s.rotationSpeedMin, -180.0f);
  EXPECT_EQ(s.rotationSpeedMax, 180.0f);
  EXPECT_EQ(s.picture, "images/diamond");
  EXPECT_EQ(s.shape, ParticleShape::Disc);
  EXPECT_EQ(s.space, SimulationSpace::World);
  EXPECT_TRUE(s.playOnStart);
  EXPECT_TRUE(s.destroyWhenDone);
  EXPECT_EQ(s.maxParticles, 64);
  EXPECT_EQ(s.seed, 99u);
}

TEST(ParticleSettingsJson, AbsentMembersKeepTheirDefaults) {
  ParticleSettings s;
  std::string error;
  ASSERT_TRUE(ReadParticleSettings(json::parse(R"({"type": "ParticleEmitter"})"), s, error)) << error;
  // Compared with a fresh ParticleSettings instead of literal numbers, so changing a default does
  // not break this test.
  EXPECT_EQ(s.burstCount, ParticleSettings{}.burstCount);
  EXPECT_EQ(s.lifetimeMax, ParticleSettings{}.lifetimeMax);
}

struct BadCase {
  const char* json;
  const char* member;
};

class BadParticleSettings : public testing::TestWithParam<BadCase> {};

TEST_P(BadParticleSettings, AreRefusedNamingTheMember) {
  ParticleSettings s;
  // A marker value: if a failed read wrote to s, the last check would see it change. The
  // startColor case relies on this, because its valid burstCount of 3 must not be stored.
  s.burstCount = 7;
  std::string error;
  EXPECT_FALSE(ReadParticleSettings(json::parse(GetParam().json), s, error));
  // The quotes are part of the search, so only the whole member name matches and not a longer word
  // containing it.
  EXPECT_NE(error.find(std::string("\"") + GetParam().member + "\""), std::string::npos) << error;
  EXPECT_EQ(s.burstCount, 7);  // nothing is half read
}

// Besides wrong types and values out of range, the table has a reversed pair (lifetime from 1 to
// 0.5), a pair of three, a single number where gravity needs two, and an unknown member,
// startColour, which is refused rather than ignored.
INSTANTIATE_TEST_SUITE_P(
    Members, BadParticleSettings,
    testing::Values(
        BadCase{R"({"burstCount": 7.5})", "burstCount"}, BadCase{R"({"burstCount": -1})", "burstCount"},
        BadCase{R"({"burstCount": 3, "startColor": "red"})", "startColor"},
        BadCase{R"({"endAlpha": 2})", "endAlpha"}, BadCase{R"({"lifetime": [1, 0.5]})", "lifetime"},
        BadCase{R"({"lifetime": -1})", "lifetime"}, BadCase{R"({"speed": "fast"})", "speed"},
        BadCase{R"({"startSize": [1, 2, 3]})", "startSize"}, BadCase{R"({"spread": 400})", "spread"},
        BadCase{R"({"gravity": 9.8})", "gravity"}, BadCase{R"({"shape": "star"})", "shape"},
        BadCase{R"({"space": "screen"})", "space"}, BadCase{R"({"maxParticles": 0})", "maxParticles"},
        BadCase{R"({"rate": -3})", "rate"}, BadCase{R"({"seed": -2})", "seed"},
        BadCase{R"({"destroyWhenDone": "yes"})", "destroyWhenDone"},
        BadCase{R"({"startColour": "#ffffff"})", "startColour"}));

TEST(ParticleEmitterTemplate, TheRegisteredFactoryBuildsAnEmitterOrSaysWhyNot) {
  // Registration has to come before Find, which otherwise has no particle factory to return.
  RegisterParticleComponents();
  const ComponentFactory* factory = ComponentRegistry::Find("ParticleEmitter");
  ASSERT_NE(factory, nullptr);
  Node node("effect");
  std::string error;
  auto made =
      (*factory)(node, json::parse(R"({"type": "ParticleEmitter", "burstCount": 5, "seed": 3})"), error);
  // A borrowed pointer: made still owns the component. A null here covers both a failed build and
  // a component of another type.
  auto* emitter = dynamic_cast<ParticleEmitter*>(made.get());
  ASSERT_NE(emitter, nullptr) << error;
  EXPECT_EQ(emitter->ClassName(), "ParticleEmitter");
  EXPECT_EQ(emitter->settings().burstCount, 5);
  EXPECT_EQ(emitter->settings().seed, 3u);

  // One wrong member yields no component at all, and the reader's message comes back through the
  // factory's error.
  EXPECT_EQ((*factory)(node, json::parse(R"({"type": "ParticleEmitter", "rate": "often"})"), error), nullptr);
  EXPECT_NE(error.find("\"rate\""), std::string::npos);
}

}  // namespace
}  // namespace engine
