/*
 * Checks that a LanguageComponent fills the Text widget on its node with the wording, font and
 * line spacing of the current language. The fixture builds a small running world, and each test
 * creates nodes in it, runs a frame so that the components start, and then changes the language
 * through the Language singleton. Live texts are expected to follow that change at once, without
 * another frame. The last tests cover the template route, where the component comes from a
 * registered factory or is added to a Text that has a text id.
 */
#include "core/language_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/configs.h"
#include "core/language.h"
#include "core/language_test_support.h"
#include "platform/log/dev_log.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/temp_dir.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_loader.h"
#include "platform/widgets/text.h"

namespace trio {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
using testing_support::PutColumnsRecord;

// A running world whose assets hold the two fonts and whatever templates a test writes.
class LanguageComponentTest : public ::testing::Test {
 protected:
  // The world gets its store and resources before the runtime is built from it. Each columns
  // record makes an id read as its word plus the language, for example "a:EN" for TXT_NO_90001.
  LanguageComponentTest() {
    assets_.Write("font/font_common.json", "{}");
    assets_.Write("font/font_ru.json", "{}");
    world_.store = std::make_unique<engine::MemoryStore>();
    world_.resources = std::make_unique<engine::Resources>(assets_.path());
    runtime_ = std::make_unique<engine::Runtime>(world_);
    engine::ComponentRegistry::RegisterEngineComponents();
    RegisterLanguageComponent();
    Configs::Clear();
    PutColumnsRecord(LanguageComponent::kDefaultId, "default");
    PutColumnsRecord("TXT_NO_90001", "a");
    PutColumnsRecord("TXT_NO_90002", "b");
    // Drops a language chosen by an earlier test, so that the first use picks it again from this
    // test's empty store and device locale.
    Language::ResetInstance();
  }
  ~LanguageComponentTest() override {
    // The nodes go first, so that no live text remains when Language is reset.
    runtime_.reset();
    Language::ResetInstance();
    // The plain text factory again, for the tests that run after these.
    engine::ComponentRegistry::RegisterEngineComponents();
    // The test that writes Prefabs/screen loads it through this cache, and its assets folder is
    // gone afterwards.
    engine::Templates::ClearCache();
    Configs::Clear();
  }

  // The node owns the widget, so the returned pointer is good until that node is destroyed. An
  // empty textId leaves the choice of id to the component.
  engine::Text* MakeText(const std::string& name, const std::string& textId = {}) {
    engine::Node* node = runtime_->persistentRoot().CreateChild(name);
    auto* text = node->AddComponent<engine::Text>();
    text->SetTextId(textId);
    return text;
  }
  void Frame() { runtime_->Frame(kFrame); }

  // Set before the constructor body runs, which is why the texts start in English.
  testing_support::DeviceLocale device_{"en_US.UTF-8"};
  ::testing_support::TempDir assets_;
  engine::World world_;
  std::unique_ptr<engine::Runtime> runtime_;
};

TEST_F(LanguageComponentTest, TheIdComesFromTheComponentThenTheTextThenTheDefault) {
  engine::Text* own = MakeText("own", "TXT_NO_90002");
  own->node()->AddComponent<LanguageComponent>("TXT_NO_90001", "!");
  engine::Text* fromText = MakeText("fromText", "TXT_NO_90002");
  fromText->node()->AddComponent<LanguageComponent>();
  engine::Text* plain = MakeText("plain");
  auto* fallback = plain->node()->AddComponent<LanguageComponent>();
  // The components look for their id and draw when they start, which takes a frame.
  Frame();
  EXPECT_EQ(own->text(), "a:EN!");
  // The component's own id wins over the widget's TXT_NO_90002 and is also written back to the
  // widget.
  EXPECT_EQ(own->textId(), "TXT_NO_90001");
  EXPECT_EQ(fromText->text(), "b:EN");
  EXPECT_EQ(plain->text(), "default:EN");
  EXPECT_EQ(fallback->id(), "TXT_NO_10001");
}

TEST_F(LanguageComponentTest, ChoosingALanguageRedrawsEveryLiveTextAtOnce) {
  engine::Text* first = MakeText("first");
  // The two numbers are the line spacings, first for Russian and then for the other languages:
  // Russian gives 0.8, English and Portuguese 1.2.
  first->node()->AddComponent<LanguageComponent>("TXT_NO_90001", "", 0.8f, 1.2f);
  engine::Text* second = MakeText("second");
  second->node()->AddComponent<LanguageComponent>("TXT_NO_90002", " >");
  Frame();
  EXPECT_EQ(first->font(), "font/font_common");
  EXPECT_FLOAT_EQ(first->lineSpacing(), 1.2f);
  EXPECT_FLOAT_EQ(second->lineSpacing(), 0.5f);  // the default spacing

  Language::GetInstance().Set(Language::kRussian);  // no frame in between
  EXPECT_EQ(first->text(), "a:RU");
  EXPECT_EQ(second->text(), "b:RU >");
  EXPECT_EQ(first->font(), "font/font_ru");
  EXPECT_EQ(second->font(), "font/font_ru");
  EXPECT_FLOAT_EQ(first->lineSpacing(), 0.8f);

  Language::GetInstance().Set(Language::kPortuguese);
  EXPECT_EQ(first->text(), "a:PT");
  // The suffix is added to the new wording on each change and does not pile up.
  EXPECT_EQ(second->text(), "b:PT >");
  EXPECT_EQ(first->font(), "font/font_common");
  EXPECT_FLOAT_EQ(first->lineSpacing(), 1.2f);
}

TEST_F(LanguageComponentTest, AZeroSpacingKeepsTheWidgetsOwn) {
  engine::Text* text = MakeText("text");
  // Set before the component is added. A spacing of 0 means "do not touch", so 1.3 has to survive
  // both the first draw and the change to Russian.
  text->SetLineSpacing(1.3f);
  text->node()->AddComponent<LanguageComponent>("TXT_NO_90001", "", 0.0f, 0.0f);
  Frame();
  Language::GetInstance().Set(Language::kRussian);
  EXPECT_FLOAT_EQ(text->lineSpacing(), 1.3f);
  EXPECT_EQ(text->text(), "a:RU");
}

TEST_F(LanguageComponentTest, TheRussianSpacingFollowsADeviceInRussianWithNothingStored) {
  // Has to come before the first frame, when the language is first needed. With nothing stored,
  // the device decides, and its Russian must bring the font and spacing too, not just the words.
  device_.Set("ru_RU.UTF-8");
  engine::Text* text = MakeText("text");
  text->node()->AddComponent<LanguageComponent>("TXT_NO_90001", "", 0.7f, 1.1f);
  Frame();
  EXPECT_EQ(text->text(), "a:RU");
  EXPECT_EQ(text->font(), "font/font_ru");
  EXPECT_FLOAT_EQ(text->lineSpacing(), 0.7f);
}

TEST_F(LanguageComponentTest, ADestroyedTextLeavesTheChangeEvent) {
  engine::Text* kept = MakeText("kept");
  kept->node()->AddComponent<LanguageComponent>("TXT_NO_90001");
  engine::Text* gone = MakeText("gone");
  gone->node()->AddComponent<LanguageComponent>("TXT_NO_90002");
  engine::Text* never = MakeText("never");  // destroyed before it ever started
  never->node()->AddComponent<LanguageComponent>("TXT_NO_90002");
  // An inactive node does not start its component, so this one is destroyed without having drawn
  // or begun to follow the language.
  never->node()->SetActive(false);
  Frame();
  gone->node()->Destroy();
  never->node()->Destroy();
  Frame();  // both are freed at the end of this frame
  // Makes sure that the node is really gone; otherwise the language change below would prove
  // nothing.
  ASSERT_EQ(runtime_->persistentRoot().Find("gone"), nullptr);
  Language::GetInstance().Set(Language::kJapanese);  // must not reach the freed ones
  EXPECT_EQ(kept->text(), "a:JP");
}

TEST_F(LanguageComponentTest, SetTextShowsTheNewIdAndKeepsItAcrossChanges) {
  engine::Text* text = MakeText("text");
  auto* localised = text->node()->AddComponent<LanguageComponent>("TXT_NO_90001", "?");
  Frame();
  localised->SetText("TXT_NO_90002");
  EXPECT_EQ(text->text(), "b:EN?");
  EXPECT_EQ(text->textId(), "TXT_NO_90002");
  Language::GetInstance().Set(Language::kIndonesian);
  EXPECT_EQ(text->text(), "b:ID?");
  // An unknown id shows an error text that names the id, and the suffix still follows it.
  localised->SetText("TXT_NO_77777");
  EXPECT_EQ(text->text(), "ERROR NO TXT_NO_77777?");
}

TEST_F(LanguageComponentTest, WithoutATextWidgetNothingIsDrawnAndTheSlipIsLogged) {
  engine::Node* node = runtime_->persistentRoot().CreateChild("bare");
  auto* localised = node->AddComponent<LanguageComponent>("TXT_NO_90001");
  // Leaves the log empty, so that the first line found below comes from this component. That line
  // must name the node, "bare".
  engine::DevLog::ClearRecent();
  Frame();
  Language::GetInstance().Set(Language::kRussian);
  // The start, the language change and a new id each meet a node without a Text, and none of them
  // may crash.
  localised->SetText("TXT_NO_90002");
  ASSERT_FALSE(engine::DevLog::Recent().empty());
  EXPECT_NE(engine::DevLog::Recent().front().find("bare"), std::string::npos);
}

TEST_F(LanguageComponentTest, TheTemplateFactoryReadsItsParametersAndRejectsBadOnes) {
  const engine::ComponentFactory* factory = engine::ComponentRegistry::Find("LanguageComponent");
  ASSERT_NE(factory, nullptr);
  engine::Node node("n");
  const struct {
    const char* params;
    bool ok;
  } cases[] = {
      {R"({"type": "LanguageComponent"})", true},
      {R"({"id": "TXT_NO_90001", "suffix": ":", "linespace_ru": 0.9, "linespace_en": 1,
           "linespace_default": 1.1})",
       true},
      {R"({"id": ""})", false},
      {R"({"id": 5})", false},
      {R"({"linespace_ru": -1})", false},
      {R"({"Id": "TXT_NO_90001"})", false},
  };
  for (const auto& c : cases) {
    std::string error;
    std::unique_ptr<engine::Component> made = (*factory)(node, nlohmann::json::parse(c.params), error);
    // The factory either returns a component and leaves the error empty, or returns nothing and
    // explains why.
    EXPECT_EQ(made != nullptr, c.ok) << c.params << " " << error;
    EXPECT_EQ(error.empty(), c.ok) << c.params;
  }
}

TEST_F(LanguageComponentTest, TemplateTextsWithAnIdAreLocalisedOnceEach) {
  // Four ways to write a text: with an id alone, with an explicit component after or before it,
  // and as plain text without an id. In explicitBefore the component has no id of its own and
  // takes the one of the Text that follows it.
  assets_.Write("Prefabs/screen.json", R"({
    "children": [
      {"name": "implicit", "components": [{"type": "Text", "textId": "TXT_NO_90001", "lineSpacing": 1.4}]},
      {"name": "explicitAfter", "components": [{"type": "Text", "textId": "TXT_NO_90001"},
                                               {"type": "LanguageComponent", "id": "TXT_NO_90002"}]},
      {"name": "explicitBefore", "components": [{"type": "LanguageComponent", "suffix": "."},
                                                {"type": "Text", "textId": "TXT_NO_90002"}]},
      {"name": "literal", "components": [{"type": "Text", "text": "12"}]}
    ]})");
  RegisterLocalisedTemplateTexts();
  RegisterLocalisedTemplateTexts();  // wrapping twice adds nothing twice
  std::string error;
  engine::Node* screen = engine::Templates::Instantiate("Prefabs/screen", &runtime_->persistentRoot(), error);
  ASSERT_NE(screen, nullptr) << error;
  Frame();
  auto text = [&](const char* name) { return screen->Find(name)->GetComponent<engine::Text>(); };
  // Counts the components on the node itself as well as below it, so 1 means that nothing was
  // added beside the existing one.
  auto count = [&](const char* name) {
    std::vector<LanguageComponent*> found;
    screen->Find(name)->GetComponentsInChildren(found);
    return found.size();
  };
  EXPECT_EQ(text("implicit")->text(), "a:EN");
  EXPECT_FLOAT_EQ(text("implicit")->lineSpacing(), 1.4f);  // its own spacing stays
  EXPECT_EQ(text("explicitAfter")->text(), "b:EN");
  EXPECT_EQ(text("explicitBefore")->text(), "b:EN.");
  EXPECT_EQ(text("literal")->text(), "12");
  EXPECT_EQ(count("implicit"), 1u);
  EXPECT_EQ(count("explicitBefore"), 1u);
  // A Text without an id gets no component, which is why "12" stays the same when the language
  // changes.
  EXPECT_EQ(count("literal"), 0u);

  Language::GetInstance().Set(Language::kRussian);
  EXPECT_EQ(text("implicit")->text(), "a:RU");
  EXPECT_EQ(text("explicitAfter")->text(), "b:RU");  // the stand-aside one does not fight it
  EXPECT_EQ(text("explicitBefore")->text(), "b:RU.");
  EXPECT_EQ(text("literal")->text(), "12");
}

}  // namespace
}  // namespace trio
