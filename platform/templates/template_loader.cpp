/*
 * Builds node trees from template files and can check whole folders of them. BuildFile fetches the
 * parsed document and BuildNode turns it into nodes, calling itself for children and going through
 * Instance back to BuildFile for included templates. The first error ends the build, and the
 * partial tree is freed as the unique_ptrs unwind. Components stay asleep while the tree is built;
 * Instantiate and Create wake them once it is complete, whereas CheckFolders builds trees just to
 * see whether they fail and drops them unwoken.
 */
#include "platform/templates/template_loader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_cache.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_placement.h"
#include "platform/world.h"

namespace engine {

namespace {

using nlohmann::json;

// Deeper trees than this are taken for a runaway file rather than a screen.
constexpr int kMaxDepth = 64;

// "images/panel" gives "panel"; a path without a slash is returned whole.
std::string LastSegment(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The list has to cover the members that ApplyPlacement reads as well as those handled here, since
// BuildNode rejects any other name as unknown.
bool IsNodeMember(const std::string& key) {
  static constexpr std::string_view kMembers[] = {
      "name",    "active", "anchorMin", "anchorMax", "pivot",      "pos",      "size",    "stretch",
      "margins", "scale",  "rotation",  "sorting",   "components", "children", "template"};
  return std::find(std::begin(kMembers), std::end(kMembers), key) != std::end(kMembers);
}

// Builds one template file into a detached tree. Holds the chain of files being built, so a
// template that includes itself (directly or through others) is caught instead of recursing.
class Builder {
 public:
  // `depth` continues the count of the including file, so the limit holds across files and not for
  // each one separately.
  std::unique_ptr<Node> BuildFile(std::string_view resourcePath, int depth, std::string& error) {
    std::string loadError;
    const std::shared_ptr<const json> doc = TemplateCache::Load(resourcePath, loadError);
    if (!doc) {
      error = std::string(resourcePath) + ": " + loadError;
      return nullptr;
    }
    // Pushed after loading, so a file that cannot be read never enters the chain, and popped on
    // success and failure alike. After a failed include, chain_.back() is therefore the including
    // file again, which Instance needs for its message.
    chain_.emplace_back(resourcePath);
    std::unique_ptr<Node> root = BuildNode(*doc, "", LastSegment(resourcePath), depth, error);
    chain_.pop_back();
    return root;
  }

 private:
  // Callable only while a file is being built, because it takes the file name from the top of the
  // chain.
  std::string Fail(const std::string& path, const std::string& message) const {
    std::string line = chain_.back() + ": ";
    if (!path.empty()) line += "node " + path + ": ";
    return line + message;
  }

  std::unique_ptr<Node> BuildNode(const json& obj, const std::string& parentPath,
                                  const std::string& defaultName, int depth, std::string& error) {
    // Stands in for the node's path until its real name is known, so that early errors can still
    // say where they arose.
    const std::string placeholderPath = parentPath.empty() ? defaultName : parentPath + "/" + defaultName;
    if (!obj.is_object()) {
      error = Fail(parentPath.empty() ? "" : placeholderPath, "a node must be a JSON object");
      return nullptr;
    }
    // The root has depth 0 and depth 64 is still allowed. An included root counts one deeper than
    // the node it becomes, so includes use up levels without adding any to the tree.
    if (depth > kMaxDepth) {
      error = Fail(placeholderPath, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return nullptr;
    }
    std::string message;
    std::string name;
    const bool named = obj.contains("name");
    if (!ReadMember(obj, "name", name, message)) {
      error = Fail(placeholderPath, message);
      return nullptr;
    }
    // An instance arrives with the components and children of the other template already in place.
    // What this object lists is added after them, while its placement members are applied to the
    // existing root.
    std::unique_ptr<Node> node = obj.contains("template")
                                     ? Instance(obj, parentPath, named ? &name : nullptr, depth, error)
                                     : std::make_unique<Node>(named ? name : defaultName);
    if (!node) return nullptr;
    if (named) node->SetName(name);
    // Taken from the finished node, because an instance without its own name carries one that is
    // known only after the include has been built.
    const std::string path = parentPath.empty() ? node->name() : parentPath + "/" + node->name();

    // Checked before the object's members are applied, so a misspelt one is reported by name
    // instead of having no effect.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      if (!IsNodeMember(it.key())) {
        error = Fail(path, "unknown member \"" + it.key() + "\"");
        return nullptr;
      }
    }
    if (!ApplyPlacement(*node, obj, message)) {
      error = Fail(path, message);
      return nullptr;
    }
    if (!AddComponents(*node, obj, path, error)) return nullptr;
    if (!AddChildren(*node, obj, path, depth, error)) return nullptr;
    return node;
  }

  // A node made from another template; its own members are applied over that root afterwards.
  // Without a name of its own the node is known by the other template's.
  std::unique_ptr<Node> Instance(const json& obj, const std::string& parentPath, const std::string* name,
                                 int depth, std::string& error) {
    std::string other;
    std::string message;
    const bool valid = ReadMember(obj, "template", other, message);
    // The name for error messages: the node's own, else the last part of the template path, else
    // "Node" when "template" is not a string.
    const std::string shown = name ? *name : valid ? LastSegment(other) : "Node";
    const std::string path = parentPath.empty() ? shown : parentPath + "/" + shown;
    if (!valid) {
      error = Fail(path, message);
      return nullptr;
    }
    // The whole chain is searched, not just its top: with a including b and b including a, the
    // chain is [a, b] when a is asked for again. A template used twice side by side is fine, since
    // its first use has been popped by then.
    if (std::find(chain_.begin(), chain_.end(), other) != chain_.end()) {
      error = Fail(path, "template \"" + other + "\" includes itself");
      return nullptr;
    }
    std::unique_ptr<Node> node = BuildFile(other, depth + 1, error);
    // Each level of inclusion appends its own note, so the message leads from the faulty file
    // outwards to the outermost one.
    if (!node) error += " (included by " + chain_.back() + " at node " + path + ")";
    return node;
  }

  bool AddComponents(Node& node, const json& obj, const std::string& path, std::string& error) {
    auto list = obj.find("components");
    if (list == obj.end()) return true;
    if (!list->is_array()) {
      error = Fail(path, "\"components\" must be an array");
      return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
      std::unique_ptr<Component> component = MakeComponent(node, (*list)[i], i, path, error);
      if (!component) return false;
      // Awake waits for AwakeTree, when children and included parts exist too. A build that fails
      // later has thus woken nothing. The array order becomes the order of attachment.
      node.Attach(std::move(component), /*awakeNow=*/false);
    }
    return true;
  }

  std::unique_ptr<Component> MakeComponent(Node& node, const json& params, size_t index,
                                           const std::string& path, std::string& error) {
    const std::string where = "components[" + std::to_string(index) + "]";
    if (!params.is_object()) {
      error = Fail(path, where + " must be a JSON object");
      return nullptr;
    }
    auto type = params.find("type");
    if (type == params.end() || !type->is_string()) {
      error = Fail(path, where + " needs a \"type\" string");
      return nullptr;
    }
    const std::string typeName = type->get<std::string>();
    const ComponentFactory* factory = ComponentRegistry::Find(typeName);
    if (!factory) {
      error = Fail(path, "unknown component type \"" + typeName + "\"");
      return nullptr;
    }
    std::string message;
    // Read here so that factories need not handle it, which is why CheckMembers lets the name
    // pass. A component without the member starts enabled.
    bool enabled = true;
    if (!ReadMember(params, "enabled", enabled, message)) {
      error = Fail(path, "component \"" + typeName + "\": " + message);
      return nullptr;
    }
    std::unique_ptr<Component> component;
    try {
      component = (*factory)(node, params, message);
    } catch (const std::exception& e) {
      // A factory that reads its parameters carelessly must not take the whole screen down.
      message = e.what();
      // A null component is how failure is recognised below, whether the factory threw or returned
      // null by itself. An empty message gets a general wording there.
      component.reset();
    }
    if (!component) {
      error = Fail(path,
                   "component \"" + typeName + "\": " + (message.empty() ? "could not be created" : message));
      return nullptr;
    }
    component->SetEnabled(enabled);
    return component;
  }

  bool AddChildren(Node& node, const json& obj, const std::string& path, int depth, std::string& error) {
    auto list = obj.find("children");
    if (list == obj.end()) return true;
    if (!list->is_array()) {
      error = Fail(path, "\"children\" must be an array");
      return false;
    }
    // Children without a name or template are all called "Node", so their error paths can be
    // alike. Document order is the order in which they are added.
    for (const json& childObj : *list) {
      std::unique_ptr<Node> child = BuildNode(childObj, path, "Node", depth + 1, error);
      if (!child) return false;
      node.AddChild(std::move(child));
    }
    return true;
  }

  // Resource paths of the files under construction, outermost first; empty between builds.
  std::vector<std::string> chain_;
};

std::unique_ptr<Node> Build(std::string_view resourcePath, std::string& error) {
  Builder builder;
  return builder.BuildFile(resourcePath, 0, error);
}

}  // namespace

Node* Templates::Instantiate(std::string_view resourcePath, Node* parent, std::string& error) {
  if (!parent) {
    error = std::string(resourcePath) + ": no parent to place the template under";
    return nullptr;
  }
  std::unique_ptr<Node> root = Build(resourcePath, error);
  // The parent is touched only after the whole tree has been built, so a faulty template leaves it
  // as it was.
  if (!root) return nullptr;
  // Woken in place, so Awake already sees the parent (and OnEnable follows the parent's activity).
  Node* raw = parent->AddChild(std::move(root));
  raw->AwakeTree();
  return raw;
}

// The caller owns the tree. Its components wake without a parent above the root, unlike in
// Instantiate.
std::unique_ptr<Node> Templates::Create(std::string_view resourcePath, std::string& error) {
  std::unique_ptr<Node> root = Build(resourcePath, error);
  if (root) root->AwakeTree();
  return root;
}

namespace {

// The template files under an assets folder, as resource paths.
bool ListTemplates(const std::filesystem::path& root, std::string_view folder,
                   std::vector<std::string>& paths, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code overloads report failures through `ec` instead of throwing, and the loop stops
  // at the first one. A file ui/shop/item.json under the root is listed as "ui/shop/item", without
  // the extension because loading adds it.
  for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json")
      paths.push_back(it->path().lexically_relative(root).replace_extension().generic_string());
  }
  if (ec) {
    error = std::string(folder) + ": cannot list the templates: " + ec.message();
    return false;
  }
  return true;
}

// The templates a parsed one includes, found where the builder looks for them.
void CollectIncludes(const json& node, std::vector<std::string>& out) {
  // Oddly shaped parts are passed over silently here, since the build of the file reports them.
  if (!node.is_object()) return;
  if (auto it = node.find("template"); it != node.end() && it->is_string())
    out.push_back(it->get<std::string>());
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (const json& child : *it) CollectIncludes(child, out);
}

// Which of `paths` need no build of their own: those a template that is built anyway includes,
// directly or through others. Templates that only include each other in a ring are all built,
// so the ring is reported.
std::vector<bool> BuiltInsideOthers(const std::vector<std::string>& paths) {
  // First the includes are gathered as a graph of indices into `paths`, then everything reachable
  // from a template that nobody includes is marked. The binary search requires `paths` to be
  // sorted.
  const size_t n = paths.size();
  std::vector<std::vector<size_t>> includes(n);
  std::vector<bool> included(n, false);
  for (size_t i = 0; i < n; ++i) {
    std::string ignored;  // a file that does not load fails its own build below
    const std::shared_ptr<const json> doc = TemplateCache::Load(paths[i], ignored);
    if (!doc) continue;
    std::vector<std::string> names;
    CollectIncludes(*doc, names);
    for (const std::string& name : names) {
      const auto found = std::lower_bound(paths.begin(), paths.end(), name);
      // An include from outside the checked folders has no index here; it is still built as part
      // of the template that names it.
      if (found == paths.end() || *found != name) continue;
      const size_t j = static_cast<size_t>(found - paths.begin());
      // A template that includes itself must not count as included, or it would not be a starting
      // point and what it includes would not be marked.
      if (j == i) continue;
      includes[i].push_back(j);
      included[j] = true;
    }
  }
  std::vector<bool> inside(n, false);
  std::vector<size_t> stack;
  // With a including b, and c and d including each other, the walk starts from a alone and marks
  // b. The ring c, d is never reached, so both stay unmarked and get builds of their own.
  for (size_t i = 0; i < n; ++i)
    if (!included[i]) stack.push_back(i);
  while (!stack.empty()) {
    const size_t i = stack.back();
    stack.pop_back();
    for (size_t j : includes[i]) {
      // Marking before pushing lets a template enter the stack once from here, so shared includes
      // and rings cannot keep the walk going.
      if (inside[j]) continue;
      inside[j] = true;
      stack.push_back(j);
    }
  }
  return inside;
}

}  // namespace

bool Templates::CheckFolders(std::initializer_list<std::string_view> folders, std::string& error) {
  World* world = World::TryGet();
  if (!world || !world->resources) {
    error = "no resources to check templates in";
    return false;
  }
  const std::filesystem::path root = world->resources->root();
  std::vector<std::string> paths;
  for (std::string_view folder : folders)
    if (!ListTemplates(root, folder, paths, error)) return false;
  // Overlapping folders such as "ui" and "ui/shop" list a file twice. Sorting brings the copies
  // together for unique, gives BuiltInsideOthers its order and makes the first error reported
  // independent of the directory order.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  // Must come before BuiltInsideOthers, which loads the files one by one and would otherwise parse
  // them all in sequence.
  TemplateCache::Preload(paths);
  const std::vector<bool> inside = BuiltInsideOthers(paths);
  for (size_t i = 0; i < paths.size(); ++i) {
    // A marked template is exercised by the build of the one that includes it. Each tree is
    // discarded at once, and the check ends at the first failure.
    if (!inside[i] && !Build(paths[i], error)) return false;
  }
  return true;
}

void Templates::ClearCache() { TemplateCache::Clear(); }

}  // namespace engine
