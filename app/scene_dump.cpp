/*
 * Walks the scene depth-first and writes each active node as one line of JSON, parent before
 * children.
 */
#include "app/scene_dump.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/widgets/text.h"

namespace trio {

namespace {

float Round2(float v) { return std::round(v * 100.0f) / 100.0f; }

void Dump(const engine::Node& node, float canvasHeight, std::ostream& out) {
  // Returning here skips the whole subtree, so children of an inactive node are not listed either.
  if (!node.activeSelf()) return;
  const engine::Rect b = engine::TransformedBounds(node.LocalToWorld(), node.LocalRect());
  nlohmann::json j;
  j["path"] = node.Path();
  j["x"] = Round2(b.x + b.w / 2);
  // Flips y for the script's top-left origin: on a canvas 1280 high, a box with y 100 and height
  // 40 gets 1280 - 120 = 1160.
  j["y"] = Round2(canvasHeight - (b.y + b.h / 2));
  j["w"] = Round2(b.w);
  j["h"] = Round2(b.h);
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : node.components()) {
    if (c->destroyed()) continue;
    components.push_back(std::string(c->ClassName()));
    if (const auto* text = dynamic_cast<const engine::Text*>(c.get())) j["text"] = text->text();
  }
  j["components"] = components;
  // Invalid UTF-8 in a text is replaced; the default handler would throw.
  out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  for (const auto& child : node.children()) Dump(*child, canvasHeight, out);
}

}  // namespace

void DumpActiveNodes(const engine::Node& sceneRoot, float canvasHeight, std::ostream& out) {
  Dump(sceneRoot, canvasHeight, out);
}

}  // namespace trio
