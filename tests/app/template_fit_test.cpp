// Every template the game ships, made in the running main scene in each language the player
// can choose, with the fonts and line spacings of that language: every shown text must fit
// its box, break its lines only where the language allows, and keep inside the button or bar
// it sits on, clear of their rounded ends; every button must be big enough for a finger.
// Templates are found by listing the folders, so new ones are measured without a word here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/language.h"
#include "platform/scene/node.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/templates/template_loader.h"
#include "shell/main_scene_world.h"
#include "support/text_fit.h"

namespace trio::testing {
namespace {

struct LanguageCase {
  int id;
  const char* name;
};
constexpr LanguageCase kLanguages[] = {
    {Language::kEnglish, "English"},
    {Language::kChineseSimplified, "Chinese (simplified)"},
    {Language::kChineseTraditional, "Chinese (traditional)"},
    {Language::kJapanese, "Japanese"},
    {Language::kRussian, "Russian"},
    {Language::kIndonesian, "Indonesian"},
    {Language::kPortuguese, "Portuguese"},
};

// Texts that show a number, by node name, with a number a long-playing player sees there.
const std::map<std::string, std::string> kTypicalNumbers = {
    {"txt_score", "123,456"},         {"txt_best", "123,456"},          {"txt_diamond", "99,999"},
    {"txt_lv", "120"},                {"txt_balance", "99,999"},        {"m_txt_maxScore01", "123,456"},
    {"m_txt_maxScore02", "123,456"},  {"m_txt_maxScore03", "300/300"},  {"m_txt_score_value", "123,456"},
    {"m_txt_record_value", "123,456"}, {"m_lb_score_value", "123,456"}, {"m_txt_awards", "+500"},
    {"m_txt_coin", "+ 500"},          {"m_txt_exp", "+500"},            {"txt_value", "500"},
    {"Label", "50/50"},             {"m_videoTimer", "09:59"},        {"txt_timer", "09:59"},
};

// "Prefabs/G001", "Prefabs/effect/...", "Scenes/MainScene": every template file, by resource path.
std::vector<std::string> TemplatesIn(const std::string& folder) {
  std::vector<std::string> found;
  const std::filesystem::path root = std::filesystem::path(TRIO_SOURCE_ASSETS);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::filesystem::path resource = std::filesystem::relative(entry.path(), root);
    resource.replace_extension();
    found.push_back(resource.generic_string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

class TemplateFitTest : public testing_support::MainSceneWorld {
 protected:
  TemplateFitTest() {
    auto rasterizer = std::make_unique<engine::SdlTextRasterizer>(*world_.resources);
    rasterizer_ = rasterizer.get();
    world_.text = std::move(rasterizer);
  }

  static void ShowTypicalNumbers(engine::Node& root) {
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts, true);
    for (engine::Text* text : texts) {
      const auto it = kTypicalNumbers.find(text->node()->name());
      if (it != kTypicalNumbers.end() && text->textId().empty()) text->SetText(it->second);
    }
  }

  // The offences of the texts below `root` in every language, `name` naming the template.
  std::vector<std::string> InEveryLanguage(engine::Node& root, const std::string& name) {
    std::vector<std::string> found;
    TextFit fit(*rasterizer_);
    for (const LanguageCase& language : kLanguages) {
      Language::GetInstance().Set(language.id);
      Frame();
      ShowTypicalNumbers(root);
      Language::GetInstance().Set(language.id);  // fitted again with the numbers shown
      const std::vector<std::string> offences = fit.Offences(root, name + " | " + language.name);
      found.insert(found.end(), offences.begin(), offences.end());
    }
    Language::GetInstance().Set(Language::kEnglish);
    return found;
  }

  // Long enough for what a screen animates as it opens (rows sliding in, a dialog popping up).
  static constexpr float kSettle = 1.5f;

  // Each prefab made in the running main scene under a node of its own and settled, handed to
  // `visit`, then destroyed.
  void EachPrefab(const std::function<void(engine::Node&, const std::string&)>& visit) {
    const std::vector<std::string> prefabs = TemplatesIn("Prefabs");
    ASSERT_GT(prefabs.size(), 30u);
    for (const std::string& prefab : prefabs) {
      SCOPED_TRACE(prefab);
      engine::Node* probe = runtime_->scene()->CreateChild("probe");
      probe->StretchToParent();
      std::string error;
      ASSERT_NE(engine::Templates::Instantiate(prefab, probe, error), nullptr) << error;
      Wait(kSettle);
      visit(*probe, prefab);
      probe->Destroy();
      Frame();
    }
  }

  // Each scene loaded as the running scene and settled, handed to `visit`.
  void EachScene(const std::function<void(engine::Node&, const std::string&)>& visit) {
    const std::vector<std::string> scenes = TemplatesIn("Scenes");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
      SCOPED_TRACE(scene);
      runtime_->RegisterScene(scene, [scene](std::string& e) { return engine::Templates::Create(scene, e); });
      std::string error;
      ASSERT_TRUE(runtime_->LoadScene(scene, error)) << error;
      Wait(kSettle);
      visit(*runtime_->scene(), scene);
    }
  }

  static std::string Listed(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return std::to_string(lines.size()) + " found:" + all;
  }

  engine::SdlTextRasterizer* rasterizer_ = nullptr;
};

TEST_F(TemplateFitTest, EveryPrefabFitsInEveryLanguage) {
  Start();
  std::vector<std::string> found;
  EachPrefab([&](engine::Node& probe, const std::string& prefab) {
    const std::vector<std::string> offences = InEveryLanguage(probe, prefab);
    found.insert(found.end(), offences.begin(), offences.end());
  });
  EXPECT_TRUE(found.empty()) << "texts: " << Listed(found);
}

TEST_F(TemplateFitTest, EverySceneFitsInEveryLanguage) {
  Start();
  std::vector<std::string> found;
  EachScene([&](engine::Node& scene, const std::string& name) {
    const std::vector<std::string> offences = InEveryLanguage(scene, name);
    found.insert(found.end(), offences.begin(), offences.end());
  });
  EXPECT_TRUE(found.empty()) << "texts: " << Listed(found);
}

TEST_F(TemplateFitTest, EveryButtonIsBigEnoughForAFinger) {
  Start();
  std::vector<std::string> small;
  EachScene([&](engine::Node& scene, const std::string& name) {
    const std::vector<std::string> buttons = TextFit::SmallButtons(scene, name);
    small.insert(small.end(), buttons.begin(), buttons.end());
  });
  EachPrefab([&](engine::Node& probe, const std::string& prefab) {
    const std::vector<std::string> buttons = TextFit::SmallButtons(probe, prefab);
    small.insert(small.end(), buttons.begin(), buttons.end());
  });
  EXPECT_TRUE(small.empty()) << "buttons under 88 x 88: " << Listed(small);
}

TEST_F(TemplateFitTest, NoTwoShownButtonsOverlap) {
  Start();
  std::vector<std::string> overlapping;
  EachScene([&](engine::Node& scene, const std::string& name) {
    const std::vector<std::string> pairs = TextFit::OverlappingButtons(scene, name);
    overlapping.insert(overlapping.end(), pairs.begin(), pairs.end());
  });
  EachPrefab([&](engine::Node& probe, const std::string& prefab) {
    const std::vector<std::string> pairs = TextFit::OverlappingButtons(probe, prefab);
    overlapping.insert(overlapping.end(), pairs.begin(), pairs.end());
  });
  EXPECT_TRUE(overlapping.empty()) << "overlapping buttons: " << Listed(overlapping);
}

}  // namespace
}  // namespace trio::testing
