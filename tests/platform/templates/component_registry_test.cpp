/*
 * Checks the table that maps a component's type name to the factory that builds it from JSON.
 * Make() follows the path a caller takes: find the factory, hand it a node and the parsed
 * parameters, and get a component, or null with a reason in error. The registry is static, so
 * registrations stay in place from one test to the next.
 */
#include "platform/templates/component_registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scene/draw_order.h"
#include "platform/scene/node.h"

namespace engine {
namespace {

// The node is gone when this returns, so callers may look only at the component's own fields. "not
// registered" is this helper's own text, which keeps an unknown type apart from a factory that
// refuses.
std::unique_ptr<Component> Make(std::string_view type, const char* params, std::string& error) {
  const ComponentFactory* factory = ComponentRegistry::Find(type);
  if (!factory) {
    error = "not registered";
    return nullptr;
  }
  Node node("n");
  return (*factory)(node, nlohmann::json::parse(params), error);
}

TEST(ComponentRegistry, EngineComponentsRegisterAndRegisteringAgainIsHarmless) {
  ComponentRegistry::RegisterEngineComponents();
  ComponentRegistry::RegisterEngineComponents();
  EXPECT_NE(ComponentRegistry::Find("RectMask"), nullptr);
  EXPECT_NE(ComponentRegistry::Find("CanvasGroup"), nullptr);
  // A misspelt name must give null, so that a typo in a template can be reported.
  EXPECT_EQ(ComponentRegistry::Find("Buton"), nullptr);
  std::string error;
  EXPECT_NE(dynamic_cast<RectMask*>(Make("RectMask", R"({"type": "RectMask"})", error).get()), nullptr)
      << error;
}

TEST(ComponentRegistry, ALaterRegistrationReplacesTheFactory) {
  // This factory leaves a message and returns null, so either result would show that the replaced
  // one still ran.
  ComponentRegistry::Register("Twice", [](Node&, const nlohmann::json&, std::string& e) {
    e = "first";
    return std::unique_ptr<Component>();
  });
  ComponentRegistry::Register("Twice", [](Node&, const nlohmann::json&, std::string&) {
    return std::unique_ptr<Component>(std::make_unique<RectMask>());
  });
  std::string error;
  EXPECT_NE(Make("Twice", "{}", error), nullptr);
  EXPECT_EQ(error, "");
}

TEST(ComponentRegistry, CanvasGroupReadsItsParameters) {
  ComponentRegistry::RegisterEngineComponents();
  struct Case {
    const char* params;
    const char* error;  // empty when it is accepted
    float alpha;
    bool blocksRaycasts;
    bool interactable;
  };
  // In the refused cases only the message counts and the last three values are fillers. The 0 for
  // blocksRaycasts shows that a number does not pass as a boolean.
  const Case cases[] = {
      {R"({"type": "CanvasGroup"})", "", 1, true, true},
      {R"({"type": "CanvasGroup", "alpha": 0.25, "blocksRaycasts": false, "interactable": false})", "", 0.25f,
       false, false},
      {R"({"alpha": 0})", "", 0, true, true},
      {R"({"alpha": "half"})", "\"alpha\" must be a number", 0, false, false},
      {R"({"alpha": 1.5})", "\"alpha\" must be between 0 and 1", 0, false, false},
      {R"({"blocksRaycasts": 0})", "\"blocksRaycasts\" must be true or false", 0, false, false},
      {R"({"interactable": "yes"})", "\"interactable\" must be true or false", 0, false, false},
      {R"({"blockRaycasts": false})", "unknown parameter \"blockRaycasts\"", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    std::string error;
    std::unique_ptr<Component> made = Make("CanvasGroup", c.params, error);
    // Tests the first character: an empty message means that the parameters are accepted.
    if (*c.error) {
      EXPECT_EQ(made, nullptr);
      EXPECT_EQ(error, c.error);
      continue;
    }
    auto* group = dynamic_cast<CanvasGroup*>(made.get());
    ASSERT_NE(group, nullptr) << error;
    EXPECT_FLOAT_EQ(group->alpha, c.alpha);
    EXPECT_EQ(group->blocksRaycasts, c.blocksRaycasts);
    EXPECT_EQ(group->interactable, c.interactable);
  }
}

TEST(ComponentRegistry, RectMaskTakesNoParameters) {
  ComponentRegistry::RegisterEngineComponents();
  std::string error;
  // "type" is let through, as the first test shows, so the complaint must be about "clip" alone.
  EXPECT_EQ(Make("RectMask", R"({"type": "RectMask", "clip": true})", error), nullptr);
  EXPECT_EQ(error, "unknown parameter \"clip\"");
}

}  // namespace
}  // namespace engine
