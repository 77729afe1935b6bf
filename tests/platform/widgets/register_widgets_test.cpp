/*
 * Builds widgets from JSON parameters through the component registry and checks that the values
 * arrive and that wrong ones are refused. Each factory takes the node, the parameters and an error
 * string, and returns either a component or null with a message in that string. The success tests
 * attach the result to a node and read it back through its getters. The last test calls the
 * factories directly and looks for the offending member's name in the message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid_layout.h"
#include "platform/widgets/image.h"
#include "platform/widgets/scroll_list.h"
#include "platform/widgets/text.h"
#include "platform/widgets/toggle.h"

namespace engine {
namespace {

using nlohmann::json;

class WidgetFactoryTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The registry is shared, so the later lookups
  // depend on it.
  static void SetUpTestSuite() { RegisterWidgetComponents(); }
  template <class T>
  T* Make(const json& params) {
    // "type" picks the factory while T only picks the cast below, and nothing checks that the two
    // agree; a mismatch would be undefined behaviour. at() throws if "type" is missing.
    const ComponentFactory* factory = ComponentRegistry::Find(params.at("type").get<std::string>());
    if (!factory) {
      // ASSERT macros return void and cannot be used in a function that returns a pointer, so the
      // failure is recorded and null is returned.
      ADD_FAILURE() << "no factory";
      return nullptr;
    }
    // Several widgets may be made in one test, so an earlier message must not show up in a later
    // failure.
    error.clear();
    std::unique_ptr<Component> c = (*factory)(node, params, error);
    if (!c) return nullptr;
    // The node takes ownership, and the returned pointer stays good while the component is
    // attached. Widgets made in one test all end up on the same node.
    return static_cast<T*>(node.Attach(std::move(c), true));
  }
  Node node{"n"};
  std::string error;
};

TEST_F(WidgetFactoryTest, ImageReadsEveryParameter) {
  // Colours are written as red, green, blue and an optional alpha, two hex digits each: #ff880080
  // has green 0x88 and alpha 0x80. The origin "top" is accepted because the method is radial; with
  // a horizontal fill it is refused, as the last test shows.
  auto* image = Make<Image>(json::parse(R"({"type":"Image","picture":"images/panel","color":"#ff880080",
      "imageType":"filled","border":[24,12,24,12],"fillMethod":"radial360","fillOrigin":"top",
      "fillClockwise":false,"fillAmount":0.5,"raycastTarget":false,"preserveAspect":true,"cornerRadius":8,
      "shadow":{"offset":[0,-6],"color":"#00000040","blur":8}})"));
  ASSERT_NE(image, nullptr) << error;
  EXPECT_EQ(image->picture(), "images/panel");
  EXPECT_FLOAT_EQ(image->color().g, 0x88 / 255.0f);
  EXPECT_FLOAT_EQ(image->alpha(), 0x80 / 255.0f);
  EXPECT_EQ(image->type(), ImageType::Filled);
  EXPECT_EQ(image->border(), (Borders{24, 12, 24, 12}));
  EXPECT_EQ(image->fillMethod(), FillMethod::Radial360);
  EXPECT_EQ(image->fillOrigin(), FillOrigin::Top);
  EXPECT_FALSE(image->fillClockwise());
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  EXPECT_FALSE(image->raycastTarget());
  EXPECT_TRUE(image->preserveAspect());
  EXPECT_FLOAT_EQ(image->cornerRadius(), 8);
  // Stops here if the shadow is absent, since the next lines dereference the optional.
  ASSERT_TRUE(image->shadow().has_value());
  EXPECT_FLOAT_EQ(image->shadow()->blur, 8);
  EXPECT_FLOAT_EQ(image->shadow()->offset.y, -6);
}

TEST_F(WidgetFactoryTest, FillOriginDefaultsToTheMethodsOwnEdge) {
  // No origin is given, so the factory has to choose one that fits the method: bottom for
  // vertical, left for horizontal. A single fixed default would be wrong for one of them.
  auto* image = Make<Image>(json{{"type", "Image"}, {"fillMethod", "vertical"}});
  ASSERT_NE(image, nullptr) << error;
  EXPECT_EQ(image->fillOrigin(), FillOrigin::Bottom);
  image = Make<Image>(json{{"type", "Image"}, {"fillMethod", "horizontal"}});
  ASSERT_NE(image, nullptr) << error;
  EXPECT_EQ(image->fillOrigin(), FillOrigin::Left);
}

TEST_F(WidgetFactoryTest, TextReadsEveryParameterAndKeepsTheId) {
  auto* text = Make<Text>(json::parse(R"({"type":"Text","text":"Hello","textId":"TXT_NO_50037",
      "font":"font/font_ru","fontSize":36,"color":"#ffffff","align":"center","valign":"middle",
      "lineSpacing":1.2,"wrap":false,"bold":true,"outline":{"color":"#000000","width":2},
      "shadow":{"color":"#00000080","offset":[2,-2]}})"));
  ASSERT_NE(text, nullptr) << error;
  EXPECT_EQ(text->text(), "Hello");
  // The id is stored next to the literal text and does not replace it.
  EXPECT_EQ(text->textId(), "TXT_NO_50037");
  EXPECT_EQ(text->font(), "font/font_ru");
  EXPECT_FLOAT_EQ(text->fontSize(), 36);
  EXPECT_EQ(text->align(), HorizontalAlign::Center);
  EXPECT_EQ(text->valign(), VerticalAlign::Middle);
  EXPECT_FLOAT_EQ(text->lineSpacing(), 1.2f);
  EXPECT_FALSE(text->wrap());
  EXPECT_TRUE(text->bold());
  ASSERT_TRUE(text->outline().has_value());
  EXPECT_FLOAT_EQ(text->outline()->width, 2);
  ASSERT_TRUE(text->shadow().has_value());
  EXPECT_FLOAT_EQ(text->shadow()->offset.x, 2);
}

TEST_F(WidgetFactoryTest, ControlsAndLayoutsReadTheirParameters) {
  auto* button = Make<Button>(json{{"type", "Button"}, {"interactable", false}, {"transition", "tint"}});
  ASSERT_NE(button, nullptr) << error;
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(button->transition(), ButtonTransition::Tint);

  // The checkmark is looked up by name under the node, so the child is made before the toggle. The
  // getter then returns the node itself, not the name.
  node.CreateChild("mark");
  auto* toggle = Make<Toggle>(json{{"type", "Toggle"}, {"isOn", true}, {"checkmark", "mark"}});
  ASSERT_NE(toggle, nullptr) << error;
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(toggle->checkmark(), node.Find("mark"));

  // Padding may name just some sides; here right and bottom are left out.
  auto* grid = Make<GridLayout>(json::parse(R"({"type":"GridLayout","cellSize":[150,150],"spacing":[10,20],
      "padding":{"left":5,"top":7},"constraint":"fixedColumnCount","constraintCount":4,
      "childAlignment":"upperCenter","startCorner":"upperLeft"})"));
  ASSERT_NE(grid, nullptr) << error;
  EXPECT_EQ(grid->cellSize(), (Vec2{150, 150}));
  EXPECT_EQ(grid->constraintCount(), 4);
  EXPECT_FLOAT_EQ(grid->padding().top, 7);
  // Alignment names become fractions from the upper-left corner: centre is 0.5 across and upper is
  // 0 down.
  EXPECT_EQ(grid->childAlignment(), (Vec2{0.5f, 0}));

  auto* list = Make<ScrollList>(json{{"type", "ScrollList"},
                                     {"content", "box"},
                                     {"movement", "clamped"},
                                     {"inertia", false},
                                     {"fitContent", true}});
  ASSERT_NE(list, nullptr) << error;
  // Unlike the toggle's checkmark, the content is kept as a path. No child called "box" exists
  // here, and the factory still accepts it.
  EXPECT_EQ(list->contentPath(), "box");
  EXPECT_EQ(list->movement(), ScrollMovement::Clamped);
  EXPECT_FALSE(list->inertia());
  EXPECT_TRUE(list->fitContent());
}

TEST_F(WidgetFactoryTest, WrongParametersAreRefusedNamingTheMember) {
  // Each row breaks one rule: a wrong type, a value out of range, an unknown choice, a list of the
  // wrong length or an unknown name. The factory is stricter than the setters: a fill amount of
  // 1.5 is refused here, while SetFillAmount clamps 2 to 1. An error inside a nested object names
  // the outer member first, then the inner one.
  struct Case {
    const char* json;
    const char* member;
  } cases[] = {
      {R"({"type":"Image","fillAmount":"half"})", "\"fillAmount\""},
      {R"({"type":"Image","fillAmount":1.5})", "\"fillAmount\""},
      {R"({"type":"Image","color":"orange"})", "\"color\""},
      {R"({"type":"Image","color":"#ff88"})", "\"color\""},
      {R"({"type":"Image","imageType":"tiled"})", "\"imageType\""},
      {R"({"type":"Image","border":[1,2,3]})", "\"border\""},
      {R"({"type":"Image","border":[1,2,3,-4]})", "\"border\""},
      {R"({"type":"Image","fillMethod":"horizontal","fillOrigin":"top"})", "\"fillOrigin\""},
      {R"({"type":"Image","shadow":{"blur":-1}})", "\"shadow\": \"blur\""},
      {R"({"type":"Image","shadow":[0,1]})", "\"shadow\""},
      {R"({"type":"Image","pictur":"images/x"})", "\"pictur\""},
      {R"({"type":"Text","fontSize":0})", "\"fontSize\""},
      {R"({"type":"Text","align":"justify"})", "\"align\""},
      {R"({"type":"Text","wrap":"yes"})", "\"wrap\""},
      {R"({"type":"Text","font":""})", "\"font\""},
      {R"({"type":"Text","outline":{"colour":"#000000"}})", "\"outline\": unknown parameter \"colour\""},
      {R"({"type":"Button","pressedScale":-1})", "\"pressedScale\""},
      {R"({"type":"Toggle","isOn":1})", "\"isOn\""},
      {R"({"type":"GridLayout","constraintCount":0})", "\"constraintCount\""},
      {R"({"type":"GridLayout","startCorner":"lowerRight"})", "\"startCorner\""},
      {R"({"type":"GridLayout","cellSize":[100]})", "\"cellSize\""},
      {R"({"type":"ScrollList","decelerationRate":2})", "\"decelerationRate\""},
      {R"({"type":"ScrollList","content":""})", "\"content\""},
  };
  for (const Case& c : cases) {
    const json params = json::parse(c.json);
    const ComponentFactory* factory = ComponentRegistry::Find(params.at("type").get<std::string>());
    ASSERT_NE(factory, nullptr);
    // A new string for each case, so a message left by the previous one cannot satisfy the check.
    std::string err;
    // Null is the refusal itself. Nothing is attached to the node, so the cases do not affect each
    // other.
    EXPECT_EQ((*factory)(node, params, err), nullptr) << c.json;
    // The expected names include their quotes, so "align" cannot be matched by a message about
    // "valign".
    EXPECT_NE(err.find(c.member), std::string::npos) << c.json << " gave: " << err;
  }
}

}  // namespace
}  // namespace engine
