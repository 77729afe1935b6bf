/*
 * Checks that a component recolours and re-pictures its widget according to the skin in use.
 * Widgets are built through the registered factory from JSON parameters, and attaching the
 * component applies the current skin. Later changes arrive through GM::SetLocalSkinID and the
 * shared DoTransiformSkin event, which each live component joins and must leave when it is removed
 * or its node is destroyed. Skin ids count from 1, so skin 2 reads the second entry of each list.
 */
#include "ui/skin_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/global_event_handle.h"
#include "core/gm.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "support/headless_world.h"

namespace trio {
namespace {

using engine::Color;

// Starting looks that differ from the skin values in the tests, so a part the skin left alone can
// be told from one it set.
const Color kTextStart = Color::FromHex("#3D3A63");
const Color kImageStart = Color::FromHex("#FFFFFF");
const std::string kPictureStart = "images/start";

// A widget with a text and an image in their template look, skinned by `params`.
class SkinComponentTest : public testing_support::HeadlessWorld {
 protected:
  // Pointers into the scene tree, which owns the objects; they are valid only until the node is
  // destroyed.
  struct Widget {
    engine::Node* node = nullptr;
    engine::Text* text = nullptr;
    engine::Image* image = nullptr;
  };

  // Sets the starting look before the skin component exists, since attaching it may change that
  // look at once.
  Widget Make(const nlohmann::json& params) {
    Widget w;
    w.node = runtime_->persistentRoot().CreateChild("widget" + std::to_string(++made_));
    w.text = w.node->AddComponent<engine::Text>();
    w.text->SetColor(kTextStart);
    w.image = w.node->AddComponent<engine::Image>();
    w.image->SetColor(kImageStart);
    w.image->SetPicture(kPictureStart);
    std::string error;
    // The factory checks and reads the parameters but attaches nothing; a refusal leaves a null
    // pointer and a reason in error.
    std::unique_ptr<engine::Component> skin = Factory()(*w.node, params, error);
    EXPECT_TRUE(skin) << error;
    // Waking now applies the skin before Make returns, so tests can check the look without running
    // a frame.
    if (skin) w.node->Attach(std::move(skin), /*awakeNow=*/true);
    return w;
  }

  static const engine::ComponentFactory& Factory() {
    const engine::ComponentFactory* factory = engine::ComponentRegistry::Find("SkinComponent");
    EXPECT_TRUE(factory);
    return *factory;
  }

  // The chosen skin lives in a shared instance, so each test that depends on it chooses one before
  // making widgets.
  static void Choose(int skin) { GM::GetInstance().SetLocalSkinID(skin); }

  int made_ = 0;
};

// m_isFont turns on the text's colour and m_isColor the image's; both read the same m_colors list.
// m_isSprite turns on the picture from m_sprites.
const nlohmann::json kAll = {{"m_isFont", true},
                             {"m_isColor", true},
                             {"m_isSprite", true},
                             {"m_colors", {"#112233", "#445566"}},
                             {"m_sprites", {"images/day", "images/night"}}};

// Each flag works alone: a part whose flag is absent keeps its starting look, and an empty object
// changes nothing.
TEST_F(SkinComponentTest, AppliesTheSkinInUseWhenMade) {
  struct Case {
    const char* what;
    int skin;
    nlohmann::json params;
    Color text;
    Color image;
    std::string picture;
  };
  const std::vector<Case> cases = {
      {"all of skin 1", 1, kAll, Color::FromHex("#112233"), Color::FromHex("#112233"), "images/day"},
      {"all of skin 2", 2, kAll, Color::FromHex("#445566"), Color::FromHex("#445566"), "images/night"},
      {"text only", 2, {{"m_isFont", true}, {"m_colors", {"#112233", "#445566"}}}, Color::FromHex("#445566"),
       kImageStart, kPictureStart},
      {"image colour only", 2, {{"m_isColor", true}, {"m_colors", {"#112233", "#445566"}}}, kTextStart,
       Color::FromHex("#445566"), kPictureStart},
      {"picture only", 2, {{"m_isSprite", true}, {"m_sprites", {"images/day", "images/night"}}}, kTextStart,
       kImageStart, "images/night"},
      {"nothing asked", 2, nlohmann::json::object(), kTextStart, kImageStart, kPictureStart},
      {"a colour with alpha", 2, {{"m_isColor", true}, {"m_colors", {"#11223380", "#44556699"}}}, kTextStart,
       Color::FromHex("#44556699"), kPictureStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Chosen before Make, because the component reads the skin when it wakes. Widgets from earlier
    // rows are still alive and follow the change too, but only the new one is checked.
    Choose(c.skin);
    const Widget w = Make(c.params);
    EXPECT_EQ(w.text->color(), c.text);
    EXPECT_EQ(w.image->color(), c.image);
    EXPECT_EQ(w.image->picture(), c.picture);
  }
}

// No frame runs between choosing and checking: every listener has been updated by the time
// SetLocalSkinID returns.
TEST_F(SkinComponentTest, EveryLiveWidgetFollowsEachChangeOfSkin) {
  Choose(1);
  const Widget a = Make(kAll);
  // Has its own colours and no picture list, so the two widgets must each read their own
  // parameters from the same event.
  const Widget b = Make({{"m_isColor", true}, {"m_colors", {"#AA0000", "#00AA00"}}});
  Choose(2);
  EXPECT_EQ(a.text->color(), Color::FromHex("#445566"));
  EXPECT_EQ(a.image->picture(), "images/night");
  EXPECT_EQ(b.image->color(), Color::FromHex("#00AA00"));
  Choose(1);
  EXPECT_EQ(a.image->color(), Color::FromHex("#112233"));
  EXPECT_EQ(a.image->picture(), "images/day");
  EXPECT_EQ(b.image->color(), Color::FromHex("#AA0000"));
}

TEST_F(SkinComponentTest, ChoosingTheSkinInUseAgainAppliesItAgain) {
  Choose(2);
  const Widget w = Make(kAll);
  // Something else tinted the widget meanwhile; choosing the same skin puts its look back.
  w.image->SetColor(kImageStart);
  // The id does not change here, yet the listeners must still be told; skipping equal ids would
  // leave the foreign tint in place.
  Choose(2);
  EXPECT_EQ(w.image->color(), Color::FromHex("#445566"));
  EXPECT_EQ(GM::GetInstance().GetLocalSkinID(), 2);
}

TEST_F(SkinComponentTest, LeavesTheHubWhenItsWidgetIsDestroyed) {
  // The event is static and may already have listeners, so the test compares against this count
  // instead of assuming zero.
  const size_t before = GlobalEventHandle::DoTransiformSkin.size();
  Choose(1);
  const Widget gone = Make(kAll);
  const Widget kept = Make(kAll);
  EXPECT_EQ(GlobalEventHandle::DoTransiformSkin.size(), before + 2);
  gone.node->Destroy();
  Frame();
  EXPECT_EQ(GlobalEventHandle::DoTransiformSkin.size(), before + 1);
  // A change after the destruction reaches the living widget only (a call into the destroyed
  // one would be a use after free, which the sanitizer build catches).
  Choose(2);
  EXPECT_EQ(kept.image->picture(), "images/night");
  // Removing just the component must also unsubscribe it, even though its node and image live on.
  // The count is back to the start without another frame.
  kept.node->RemoveComponent(kept.node->GetComponent<SkinComponent>());
  EXPECT_EQ(GlobalEventHandle::DoTransiformSkin.size(), before);
  Choose(1);
  // The skin is now 1, whose picture is "images/day"; keeping the night picture shows that the
  // removed component no longer reacts.
  EXPECT_EQ(kept.image->picture(), "images/night");
}

// The steps run in the order text colour, image colour, picture. A colour step that is asked for
// but finds no entry for the skin stops the whole run, so even a complete picture list is not
// applied. A picture list that is missing or too short costs only the picture.
TEST_F(SkinComponentTest, ListsThatDoNotReachTheSkin) {
  struct Case {
    const char* what;
    nlohmann::json params;
    Color text;
    Color image;
    std::string picture;
  };
  const std::vector<Case> cases = {
      // The text step needs a colour: without one nothing else is applied either.
      {"no colours for the text", {{"m_isFont", true}, {"m_isColor", true}, {"m_isSprite", true},
                                   {"m_sprites", {"images/day", "images/night"}}},
       kTextStart, kImageStart, kPictureStart},
      {"no colours for the image", {{"m_isColor", true}, {"m_isSprite", true},
                                    {"m_sprites", {"images/day", "images/night"}}},
       kTextStart, kImageStart, kPictureStart},
      {"colours short of skin 2", {{"m_isFont", true}, {"m_isSprite", true}, {"m_colors", {"#112233"}},
                                   {"m_sprites", {"images/day", "images/night"}}},
       kTextStart, kImageStart, kPictureStart},
      // No pictures: the sprite step is skipped and the colours still apply.
      {"no pictures", {{"m_isFont", true}, {"m_isColor", true}, {"m_isSprite", true},
                       {"m_colors", {"#112233", "#445566"}}},
       Color::FromHex("#445566"), Color::FromHex("#445566"), kPictureStart},
      {"pictures short of skin 2", {{"m_isSprite", true}, {"m_sprites", {"images/day"}}}, kTextStart, kImageStart,
       kPictureStart},
  };
  // Skin 2 is what makes the one-entry lists too short; for skin 1 they would be enough.
  Choose(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Widget w = Make(c.params);
    EXPECT_EQ(w.text->color(), c.text);
    EXPECT_EQ(w.image->color(), c.image);
    EXPECT_EQ(w.image->picture(), c.picture);
  }
}

// Covers a plain string where a list is expected, a colour with five hex digits, a number as a
// colour, a string for a flag and a misspelt key. Each must be refused when the component is made,
// not when a skin is applied.
TEST_F(SkinComponentTest, RefusesWrongParameters) {
  engine::Node* node = runtime_->persistentRoot().CreateChild("bad");
  const std::vector<nlohmann::json> wrong = {
      {{"m_colors", "#112233"}},
      {{"m_colors", {"#11223"}}},
      {{"m_colors", {12}}},
      {{"m_sprites", {""}}},
      {{"m_sprites", "images/day"}},
      {{"m_isFont", "yes"}},
      {{"m_colour", {"#112233"}}},
  };
  for (const nlohmann::json& params : wrong) {
    SCOPED_TRACE(params.dump());
    // New for each row, so a message left by an earlier refusal cannot satisfy the check below.
    std::string error;
    EXPECT_FALSE(Factory()(*node, params, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace trio
