/*
 * Builds node trees from JSON templates written into a temporary folder and checks placement,
 * nesting, caching and the message for each kind of fault. Instantiate and Create read a template
 * through the world's resources, make components with the factories registered here, and wake them
 * once the whole tree stands; CheckFolders builds without waking. The counters g_awakes and
 * g_made, the factory table and the template cache are shared by all tests, so the fixture resets
 * what matters before each one. A failed build must leave no node in the scene and one line in
 * error.
 */
#include "platform/templates/template_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Raised by each Probe that is woken, so 0 after a failed build proves that not even the parts
// built before the fault were started.
int g_awakes = 0;
int g_made = 0;  // components of type "Counted" made

// Finds the node at `find` (a path from its parent) in Awake, as screens find their widgets.
class Probe : public Component {
 public:
  std::string_view ClassName() const override { return "Probe"; }
  // The search starts at the parent, so it succeeds only if this node is already attached and the
  // nodes it looks for exist. That makes found a witness for the moment of waking.
  void Awake() override {
    ++g_awakes;
    awoken = true;
    if (!find.empty()) found = node()->parent() ? node()->parent()->Find(find) : nullptr;
  }
  std::string label;
  std::string find;
  bool awoken = false;
  Node* found = nullptr;
};

void RegisterTestComponents() {
  // The checks are joined with ||, so the first one to fail leaves its message in error and skips
  // the others. The probe is then dropped and null returned, which is how a factory refuses.
  ComponentRegistry::Register("Probe", [](Node&, const nlohmann::json& p, std::string& error) {
    auto probe = std::make_unique<Probe>();
    if (!CheckMembers(p, {"label", "find"}, error) || !ReadMember(p, "label", probe->label, error) ||
        !ReadMember(p, "find", probe->find, error))
      probe.reset();
    return std::unique_ptr<Component>(std::move(probe));
  });
  // Makes a Probe too, so a component that is woken by mistake would also show in g_awakes.
  ComponentRegistry::Register("Counted", [](Node&, const nlohmann::json&, std::string&) {
    ++g_made;
    return std::unique_ptr<Component>(std::make_unique<Probe>());
  });
  ComponentRegistry::Register("Refuses", [](Node&, const nlohmann::json&, std::string& error) {
    error = "no picture given";
    return std::unique_ptr<Component>();
  });
  // at() throws for a missing member, and the loader has to turn that exception into an ordinary
  // message.
  ComponentRegistry::Register("Throws", [](Node&, const nlohmann::json& p, std::string&) {
    (void)p.at("missing");  // reads carelessly: throws
    return std::unique_ptr<Component>();
  });
}

class TemplatesTest : public ::testing::Test {
 protected:
  TemplatesTest() {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/trio-templates-XXXXXX";
    // Thrown because gtest's fatal assertions cannot be used in a constructor.
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    // Templates is not handed this world, yet it reads through its resources; a test further down
    // swaps them to show it.
    world.resources = std::make_unique<Resources>(dir.string());
    // The cache outlives a single test, so it is emptied at both ends of the fixture.
    Templates::ClearCache();
    RegisterTestComponents();
    g_awakes = 0;
    // With the pivot in the corner, the scene's origin is its bottom left, and the margins of a
    // stretched child can be read directly as coordinates.
    scene.SetPivot({0, 0});
    scene.SetSize({640, 1136});
  }
  ~TemplatesTest() override {
    Templates::ClearCache();
    fs::remove_all(dir);
  }

  void Write(const std::string& resource, const std::string& text) {
    const fs::path file = dir / (resource + ".json");
    fs::create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of this statement, so the text is complete
    // on disk before a template is loaded.
    std::ofstream(file) << text;
  }

  fs::path dir;
  World world;
  Node scene{"scene"};
  std::string error;
};

// The path in "find" starts with the root's own name because Probe searches from the parent, here
// the scene.
const char* kConfirm = R"({
  "name": "confirm", "stretch": true, "margins": [10, 20, 30, 40],
  "components": [{"type": "Probe", "label": "root", "find": "confirm/panel/btn_ok"}],
  "children": [
    {"name": "panel", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
     "pos": [5, 6], "size": [300, 200], "scale": 2, "rotation": 90, "sorting": 7,
     "children": [
       {"name": "title", "active": false, "scale": [1, 3]},
       {"name": "btn_ok", "components": [{"type": "Probe", "label": "ok", "enabled": false}]}
     ]}
  ]
})";

TEST_F(TemplatesTest, BuildsTheTreeWithItsPlacement) {
  Write("Prefabs/confirm", kConfirm);
  Node* root = Templates::Instantiate("Prefabs/confirm", &scene, error);
  ASSERT_NE(root, nullptr) << error;
  EXPECT_EQ(root->parent(), &scene);
  EXPECT_EQ(root->name(), "confirm");

  // Stretched with margins: the parent's rectangle minus the insets.
  EXPECT_EQ(root->Size(), (Vec2{640 - 40, 1136 - 60}));
  // The margins 10, 20, 30, 40 are left, bottom, right and top. The width loses 10 + 30 and the
  // height 20 + 40, which leaves 600 by 1076 with the bottom left corner at (10, 20).
  const Vec2 bottomLeft = root->LocalToWorldPoint({root->LocalRect().x, root->LocalRect().y});
  EXPECT_NEAR(bottomLeft.x, 10, 1e-3);
  EXPECT_NEAR(bottomLeft.y, 20, 1e-3);

  Node* panel = root->Find("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->anchorMin(), (Vec2{0.5f, 0}));
  EXPECT_EQ(panel->anchorMax(), (Vec2{0.5f, 0}));
  EXPECT_EQ(panel->pivot(), (Vec2{0.5f, 0}));
  EXPECT_EQ(panel->anchoredPosition(), (Vec2{5, 6}));
  EXPECT_EQ(panel->Size(), (Vec2{300, 200}));
  // A single number for "scale" applies to both axes; the title below gives an array to set them
  // apart.
  EXPECT_EQ(panel->localScale(), (Vec2{2, 2}));
  EXPECT_EQ(panel->rotation(), 90);
  EXPECT_EQ(panel->sortingOverride(), 7);
  // Find must reach inactive nodes too, or this would dereference null.
  EXPECT_FALSE(root->Find("panel/title")->activeSelf());
  EXPECT_EQ(root->Find("panel/title")->localScale(), (Vec2{1, 3}));
  EXPECT_EQ(root->Find("panel/btn_ok")->sizeDelta(), (Vec2{100, 100}));  // the default size
  // The Probe factory does not read "enabled", so the loader has to apply it.
  EXPECT_FALSE(root->Find("panel/btn_ok")->GetComponent<Probe>()->enabled());
}

TEST_F(TemplatesTest, ComponentsWakeOnlyOnceTheWholeTreeExists) {
  Write("Prefabs/confirm", kConfirm);
  Node* root = Templates::Instantiate("Prefabs/confirm", &scene, error);
  ASSERT_NE(root, nullptr) << error;
  auto* probe = root->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "root");
  EXPECT_TRUE(probe->awoken);
  // The root's probe looked through its parent (the scene) for a button built after it.
  EXPECT_EQ(probe->found, root->Find("panel/btn_ok"));
  // This probe is disabled in the template and is woken all the same: being enabled does not
  // decide about Awake.
  EXPECT_TRUE(root->Find("panel/btn_ok")->GetComponent<Probe>()->awoken);
  EXPECT_EQ(g_awakes, 2);
}

TEST_F(TemplatesTest, CreateMakesAStandaloneTree) {
  Write("Scenes/Main", R"({"children": [{"name": "bg", "stretch": true}]})");
  // Create hands over ownership of a tree without a parent, while Instantiate returns a plain
  // pointer to a node that its parent owns.
  std::unique_ptr<Node> scene2 = Templates::Create("Scenes/Main", error);
  ASSERT_NE(scene2, nullptr) << error;
  EXPECT_EQ(scene2->name(), "Main");  // an unnamed root is called after its file
  EXPECT_EQ(scene2->parent(), nullptr);
  EXPECT_NE(scene2->Find("bg"), nullptr);
}

TEST_F(TemplatesTest, NestedTemplatesOverrideTheirRootAndAddToIt) {
  Write("Prefabs/button", R"({"name": "button", "size": [120, 60], "pos": [1, 1],
    "components": [{"type": "Probe", "label": "inner"}],
    "children": [{"name": "label"}]})");
  // The first child overrides name and position and adds a component and a child, the second
  // overrides only the name, and the third changes nothing.
  Write("Prefabs/dialog", R"({"name": "dialog", "children": [
    {"template": "Prefabs/button", "name": "btn_ok", "pos": [50, 0],
     "components": [{"type": "Probe", "label": "outer", "find": "btn_cancel/label"}],
     "children": [{"name": "badge"}]},
    {"template": "Prefabs/button", "name": "btn_cancel"},
    {"template": "Prefabs/button"}
  ]})");
  Node* dialog = Templates::Instantiate("Prefabs/dialog", &scene, error);
  ASSERT_NE(dialog, nullptr) << error;
  Node* ok = dialog->Find("btn_ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->anchoredPosition(), (Vec2{50, 0}));  // overridden
  EXPECT_EQ(ok->sizeDelta(), (Vec2{120, 60}));       // kept from the other template
  // The included template's own children come first and those added by the including node follow.
  // Components keep the same order below.
  ASSERT_EQ(ok->ChildCount(), 2u);
  EXPECT_EQ(ok->Child(0)->name(), "label");
  EXPECT_EQ(ok->Child(1)->name(), "badge");
  ASSERT_EQ(ok->components().size(), 2u);
  EXPECT_EQ(static_cast<Probe*>(ok->components()[0].get())->label, "inner");
  auto* outer = static_cast<Probe*>(ok->components()[1].get());
  EXPECT_EQ(outer->label, "outer");
  // btn_cancel is built after btn_ok and in the outer template, so this holds only if waking waits
  // for the outermost tree and not just for the included one.
  EXPECT_EQ(outer->found, dialog->Find("btn_cancel/label"));
  // The comparison above would also hold for two null pointers, so the result is checked on its
  // own.
  EXPECT_NE(outer->found, nullptr);
  EXPECT_NE(dialog->Find("button/label"), nullptr);  // no name of its own: the other's
}

TEST_F(TemplatesTest, EveryFaultGivesOneLineAndLeavesNothingBehind) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    std::string expected;  // the whole message, or its start when it ends with "..."
  };
  // A message names the file that holds the fault, the path of the node from the root of that
  // file, and the reason. A fault in an included template adds which file included it and where.
  // An unnamed root appears under its file's name and an unnamed child as Node.
  const Case cases[] = {
      {"unknown component type",
       {{"Prefabs/confirm",
         R"({"name": "confirm", "children": [{"name": "panel", "components": [{"type": "Probe"}],
            "children": [{"name": "btn_ok", "components": [{"type": "Buton"}]}]}]})"}},
       "Prefabs/confirm: node confirm/panel/btn_ok: unknown component type \"Buton\""},
      {"factory refuses",
       {{"Prefabs/confirm", R"({"name": "c", "components": [{"type": "Refuses"}]})"}},
       "Prefabs/confirm: node c: component \"Refuses\": no picture given"},
      {"factory parameter of the wrong type",
       {{"Prefabs/confirm", R"({"name": "c", "components": [{"type": "Probe", "label": 3}]})"}},
       "Prefabs/confirm: node c: component \"Probe\": \"label\" must be a string"},
      {"factory throws",
       {{"Prefabs/confirm", R"({"name": "c", "components": [{"type": "Throws"}]})"}},
       "Prefabs/confirm: node c: component \"Throws\": ..."},
      {"component without a type",
       {{"Prefabs/confirm", R"({"name": "c", "components": [{"label": "x"}]})"}},
       "Prefabs/confirm: node c: components[0] needs a \"type\" string"},
      {"enabled of the wrong type",
       {{"Prefabs/confirm", R"({"name": "c", "components": [{"type": "Probe", "enabled": 1}]})"}},
       "Prefabs/confirm: node c: component \"Probe\": \"enabled\" must be true or false"},
      {"member of the wrong type",
       {{"Prefabs/confirm", R"({"name": "c", "children": [{"name": "a", "pos": [1]}]})"}},
       "Prefabs/confirm: node c/a: \"pos\" must be an array of 2 numbers"},
      {"scale of the wrong type",
       {{"Prefabs/confirm", R"({"name": "c", "scale": "big"})"}},
       "Prefabs/confirm: node c: \"scale\" must be a number or an array of 2 numbers"},
      {"sorting not a whole number",
       {{"Prefabs/confirm", R"({"name": "c", "sorting": 1.5})"}},
       "Prefabs/confirm: node c: \"sorting\" must be a whole number"},
      {"name not a string",
       {{"Prefabs/confirm", R"({"children": [{"name": 4}]})"}},
       "Prefabs/confirm: node confirm/Node: \"name\" must be a string"},
      {"misspelt member",
       {{"Prefabs/confirm", R"({"name": "c", "childs": []})"}},
       "Prefabs/confirm: node c: unknown member \"childs\""},
      {"children not a list",
       {{"Prefabs/confirm", R"({"name": "c", "children": {}})"}},
       "Prefabs/confirm: node c: \"children\" must be an array"},
      {"child not an object",
       {{"Prefabs/confirm", R"({"name": "c", "children": [3]})"}},
       "Prefabs/confirm: node c/Node: a node must be a JSON object"},
      {"stretch with a position",
       {{"Prefabs/confirm", R"({"name": "c", "stretch": true, "pos": [1, 2]})"}},
       "Prefabs/confirm: node c: \"stretch\" cannot be combined with \"pos\""},
      {"margins without stretch",
       {{"Prefabs/confirm", R"({"name": "c", "margins": [1, 2, 3, 4]})"}},
       "Prefabs/confirm: node c: \"margins\" needs \"stretch\": true"},
      {"margins of the wrong shape",
       {{"Prefabs/confirm", R"({"name": "c", "stretch": true, "margins": [1, 2]})"}},
       "Prefabs/confirm: node c: \"margins\" must be an array of 4 numbers (left, bottom, right, top)"},
      {"root not an object",
       {{"Prefabs/confirm", "[1, 2]"}},
       "Prefabs/confirm: a node must be a JSON object"},
      {"missing file", {}, "Prefabs/confirm: ..."},
      {"malformed file", {{"Prefabs/confirm", R"({"name": "c",)"}}, "Prefabs/confirm: malformed JSON: ..."},
      {"template including itself",
       {{"Prefabs/confirm",
         R"({"name": "c", "children": [{"name": "again", "template": "Prefabs/confirm"}]})"}},
       "Prefabs/confirm: node c/again: template \"Prefabs/confirm\" includes itself"},
      {"templates including each other",
       {{"Prefabs/confirm", R"({"name": "c", "children": [{"name": "b", "template": "Prefabs/b"}]})"},
        {"Prefabs/b", R"({"name": "b", "children": [{"name": "back", "template": "Prefabs/confirm"}]})"}},
       "Prefabs/b: node b/back: template \"Prefabs/confirm\" includes itself"
       " (included by Prefabs/confirm at node c/b)"},
      {"fault inside an included template",
       {{"Prefabs/confirm", R"({"name": "c", "children": [{"name": "ok", "template": "Prefabs/button"}]})"},
        {"Prefabs/button", R"({"name": "button", "components": [{"type": "Buton"}]})"}},
       "Prefabs/button: node button: unknown component type \"Buton\" (included by Prefabs/confirm at node "
       "c/ok)"},
      {"included template missing",
       {{"Prefabs/confirm", R"({"name": "c", "children": [{"template": "Prefabs/gone"}]})"}},
       "Prefabs/gone: ..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Templates::ClearCache();
    // The cases reuse the same file names, so a file left over from the case before could hide a
    // missing one.
    fs::remove_all(dir / "Prefabs");
    for (const auto& [resource, text] : c.files) Write(resource, text);
    g_awakes = 0;
    error.clear();
    EXPECT_EQ(Templates::Instantiate("Prefabs/confirm", &scene, error), nullptr);
    const bool prefix = c.expected.ends_with("...");
    if (prefix) {
      // Takes off the three dots, so "Prefabs/gone: ..." is compared as "Prefabs/gone: ".
      const std::string start = c.expected.substr(0, c.expected.size() - 3);
      EXPECT_TRUE(error.starts_with(start)) << error;
      // The rest of such a message is not pinned, but it has to exist: an error that stops at the
      // prefix would give no cause.
      EXPECT_GT(error.size(), start.size()) << "no reason given";
    } else {
      EXPECT_EQ(error, c.expected);
    }
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // Checked in each round on the same scene, so a half-built tree left by one case would show at
    // once.
    EXPECT_EQ(scene.ChildCount(), 0u);
    // The first case has a Probe on a node above the faulty one, so this would fail if nodes were
    // woken as they are built.
    EXPECT_EQ(g_awakes, 0);
    // The same fault must stop the path that builds without a parent.
    EXPECT_EQ(Templates::Create("Prefabs/confirm", error), nullptr);
  }
}

// The check at start-up builds every template of the folders once: one that another includes
// is built inside it only, and every fault still fails the check, named by its file.
TEST_F(TemplatesTest, CheckingFoldersBuildsEachTemplateOnceAndFindsEveryFault) {
  const char* kCounted = R"({"name": "b", "components": [{"type": "Counted"}]})";
  struct Case {
    std::string name;
    std::map<std::string, std::string> files;
    std::string expected;  // empty: the check passes; else the start of its message
    int made;              // "Counted" components made by a passing check
  };
  // In the first case a includes b twice, which makes 2 components; building b once more by itself
  // would make 3. In the ring, x and y include each other, so neither is free of an includer, and
  // the check must still visit one of them.
  const Case cases[] = {
      {"an included template",
       {{"Prefabs/a", R"({"children": [{"template": "Prefabs/b"}, {"template": "Prefabs/b"}]})"},
        {"Prefabs/b", kCounted}},
       "",
       2},
      {"included from the other folder",
       {{"Scenes/s", R"({"children": [{"template": "Prefabs/b"}]})"}, {"Prefabs/b", kCounted}},
       "",
       1},
      {"included through another",
       {{"Prefabs/a", R"({"children": [{"template": "Prefabs/m"}]})"},
        {"Prefabs/m", R"({"children": [{"template": "Prefabs/b"}]})"},
        {"Prefabs/b", kCounted}},
       "",
       1},
      {"on its own", {{"Prefabs/b", kCounted}, {"Scenes/c", kCounted}}, "", 2},
      {"a fault in an included template",
       {{"Prefabs/a", R"({"children": [{"template": "Prefabs/b"}]})"},
        {"Prefabs/b", R"({"components": [{"type": "Buton"}]})"}},
       "Prefabs/b: node b: unknown component type",
       0},
      {"malformed and included",
       {{"Scenes/s", R"({"children": [{"template": "Prefabs/b"}]})"}, {"Prefabs/b", R"({"name": )"}},
       "Prefabs/b: malformed JSON",
       0},
      {"a ring nothing else includes",
       {{"Prefabs/x", R"({"children": [{"template": "Prefabs/y"}]})"},
        {"Prefabs/y", R"({"children": [{"template": "Prefabs/x"}]})"}},
       "Prefabs/",
       0},
      {"a fault in a scene", {{"Prefabs/b", kCounted}, {"Scenes/s", R"({"nmae": "s"})"}}, "Scenes/s: ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Templates::ClearCache();
    fs::remove_all(dir / "Prefabs");
    fs::remove_all(dir / "Scenes");
    // Both folders are made even if a case puts nothing in one of them, because a folder that
    // cannot be listed fails the check, as the end of this test shows.
    fs::create_directories(dir / "Prefabs");
    fs::create_directories(dir / "Scenes");
    for (const auto& [resource, text] : c.files) Write(resource, text);
    g_made = 0;
    error.clear();
    const bool ok = Templates::CheckFolders({"Prefabs", "Scenes"}, error);
    if (c.expected.empty()) {
      EXPECT_TRUE(ok) << error;
      // Counts real builds, so both a template that was skipped and one that was built twice would
      // change the number.
      EXPECT_EQ(g_made, c.made);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_TRUE(error.starts_with(c.expected)) << error;
      // Which of the two files is named is left open, so the expected start is only "Prefabs/".
      // The cause is checked here to make up for that loose prefix.
      if (c.name == "a ring nothing else includes") {
        EXPECT_NE(error.find("includes itself"), std::string::npos) << error;
      }
    }
    EXPECT_EQ(g_awakes, 0) << "nothing is woken by the check";
  }
  fs::remove_all(dir / "Scenes");
  EXPECT_FALSE(Templates::CheckFolders({"Prefabs", "Scenes"}, error)) << "a folder that cannot be listed";
  EXPECT_TRUE(error.starts_with("Scenes: cannot list the templates")) << error;
}

TEST_F(TemplatesTest, InstantiateNeedsAParent) {
  Write("Prefabs/confirm", kConfirm);
  // The template itself is sound, so the missing parent is the sole reason for the refusal.
  EXPECT_EQ(Templates::Instantiate("Prefabs/confirm", nullptr, error), nullptr);
  EXPECT_EQ(error, "Prefabs/confirm: no parent to place the template under");
  EXPECT_EQ(g_awakes, 0);
}

TEST_F(TemplatesTest, AFileIsReadOnceAndAFailureIsNotKept) {
  Write("Prefabs/confirm", R"({"name": "c",)");
  // This failed read must not be stored: the corrected text below has to be picked up without a
  // call to ClearCache.
  EXPECT_EQ(Templates::Instantiate("Prefabs/confirm", &scene, error), nullptr);
  Write("Prefabs/confirm", kConfirm);  // fixed: the next attempt reads it again
  ASSERT_NE(Templates::Instantiate("Prefabs/confirm", &scene, error), nullptr) << error;

  // With the file gone, the second tree can only come from the cache.
  fs::remove(dir / "Prefabs/confirm.json");
  Node* second = Templates::Instantiate("Prefabs/confirm", &scene, error);
  ASSERT_NE(second, nullptr) << error;
  EXPECT_NE(second->Find("panel/btn_ok"), nullptr);
  // Two successful builds give two children; the failed first attempt added none.
  EXPECT_EQ(scene.ChildCount(), 2u);

  Templates::ClearCache();
  // With the cache emptied and no file to read, the build has to fail, which confirms where the
  // second tree came from.
  EXPECT_EQ(Templates::Instantiate("Prefabs/confirm", &scene, error), nullptr);
}

TEST_F(TemplatesTest, AnotherAssetsFolderDoesNotSeeCachedTemplates) {
  Write("Prefabs/confirm", kConfirm);
  ASSERT_NE(Templates::Instantiate("Prefabs/confirm", &scene, error), nullptr) << error;
  // The new folder holds no such file and the cache is not cleared here. A null result therefore
  // shows that a cached template counts only for the folder it was read from.
  world.resources = std::make_unique<Resources>((dir / "elsewhere").string());
  EXPECT_EQ(Templates::Instantiate("Prefabs/confirm", &scene, error), nullptr);
}

}  // namespace
}  // namespace engine
