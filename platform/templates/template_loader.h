// Templates: screen descriptions as data files. The look lives in templates, the behaviour in
// components. A template is read by resource path ("Prefabs/confirm" is
// assets/Prefabs/confirm.json), parsed once and kept. It is one JSON object describing a node;
// every member is optional:
//
//   {
//     "name": "confirm",          the node's name; the root defaults to the file's name,
//                                 other nodes to "Node"
//     "active": true,
//     "anchorMin": [0.5, 0.5],    anchors in the parent's rectangle, 0..1 (default the centre)
//     "anchorMax": [0.5, 0.5],
//     "pivot": [0.5, 0.5],
//     "pos": [0, 0],              anchored position
//     "size": [100, 100],         size delta: the size itself while the anchors meet
//     "stretch": true,            fill the parent (anchors 0..1, no margins); not together with
//                                 the anchors, "pos" or "size"
//     "margins": [l, b, r, t],    only with "stretch": insets from the parent's edges
//     "scale": [1, 1],            or one number for both axes
//     "rotation": 0,              degrees, counter-clockwise
//     "sorting": 10,              draw-order override: drawn and touched above the rest
//     "components": [ {"type": "Image", ...}, {"type": "G001", "enabled": false}, ... ],
//     "children": [ { ... }, ... ],
//     "template": "Prefabs/other" this node is an instance of another template: the members
//                                 given here override its root's name and placement, and the
//                                 components and children listed here come after its own
//   }
//
// A component entry names a registered type (see ComponentRegistry); "enabled" is understood
// for every type, the other members are the factory's parameters. Unknown node members are
// errors, so a misspelling never goes unnoticed.
//
// The whole tree is built first, every component attached without waking; then Awake runs on
// the finished tree (parents first), so a component can find its widgets by path in Awake.
// Any fault gives null and one line naming the template and the node, e.g.
//   Prefabs/confirm: node confirm/panel/btn_ok: unknown component type "Buton"
// and nothing of the failed tree is left behind.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Node;

class Templates {
 public:
  // Builds the template under `parent` (last child) and wakes it there; returns its root.
  static Node* Instantiate(std::string_view resourcePath, Node* parent, std::string& error);
  // Builds and wakes the template as a tree of its own.
  static std::unique_ptr<Node> Create(std::string_view resourcePath, std::string& error);
  // Builds every template file under the assets folders `folders` ("Prefabs", subfolders too)
  // without waking it, so a broken one stops start-up instead of a screen that later does
  // nothing; false with a fault (the loader's one line). A template that another one includes
  // is built there, inside it, and not again on its own. The parsed files stay cached.
  static bool CheckFolders(std::initializer_list<std::string_view> folders, std::string& error);
  // Forgets every parsed template (tests that rewrite their files, tools that reload).
  static void ClearCache();
};

}  // namespace engine
