// A fitted label measured with the game's own fonts: set smaller until its line fits its box
// (texts are drawn at whole pixel sizes, so the exact ratio is not always small enough), wrapped
// at its own size when it would need less than its floor, and left alone when it fits.
#include "ui/fit_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/language.h"
#include "platform/scene/node.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/widgets/text.h"
#include "support/headless_world.h"

namespace trio::testing {
namespace {

class FitTextTest : public testing_support::HeadlessWorld {
 protected:
  FitTextTest() : HeadlessWorld(testing_support::WorldSetup().OwnComponents()) {
    world_.text = std::make_unique<engine::SdlTextRasterizer>(*world_.resources);
    LoadScene("Fit", [](std::string&) {
      auto root = std::make_unique<engine::Node>("Fit");
      root->SetSize({640, 1136});
      return root;
    });
  }

  // A label of `size` in a box `width` wide, fitted down to `minSize`.
  engine::Text& Label(const std::string& text, float size, bool bold, float width, float minSize) {
    engine::Node* node = runtime_->scene()->CreateChild("label");
    node->SetSize({width, 60});
    auto* label = node->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetBold(bold);
    label->SetWrap(false);
    node->AddComponent<FitText>(minSize);
    Frame();
    return *label;
  }
};

TEST_F(FitTextTest, ALabelTooWideIsSetSmallerUntilItsLineFits) {
  struct Case {
    const char* text;
    float size;
    bool bold;
    float width;
  };
  const Case cases[] = {
      {"开始游戏", 36, false, 140}, {"开始游戏", 36, true, 141},  {"Achievements", 17, true, 96},
      {"Daily sign-in", 17, true, 96}, {"Магазин", 17, true, 70}, {"Recompensa", 26, true, 110},
      {"Бесплатно!", 32, false, 110}, {"ログイン", 24, true, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(" in ") + std::to_string(c.width));
    engine::Text& label = Label(c.text, c.size, c.bold, c.width, 8);
    EXPECT_LT(label.fontSize(), c.size);
    EXPECT_FALSE(label.wrap());
    EXPECT_LE(label.PreferredSize().x, c.width);
    // Not needlessly small: within a tenth of the size the width's ratio gives.
    const float fitted = label.fontSize();
    label.SetFontSize(c.size);
    EXPECT_GE(fitted, 0.9f * c.size * c.width / label.PreferredSize().x);
  }
}

TEST_F(FitTextTest, ALabelThatFitsKeepsItsSizeAndOneBelowItsFloorWrapsAtItsOwnSize) {
  engine::Text& fits = Label("Play", 36, true, 200, 20);
  EXPECT_EQ(fits.fontSize(), 36);
  EXPECT_FALSE(fits.wrap());

  engine::Text& wraps = Label("Ежедневный вход", 17, true, 60, 13);
  EXPECT_EQ(wraps.fontSize(), 17);
  EXPECT_TRUE(wraps.wrap());
}

}  // namespace
}  // namespace trio::testing
