#include "app/scene_dump.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/widgets/text.h"

namespace trio {

namespace {

float Round2(float v) { return std::round(v * 100.0f) / 100.0f; }

void Dump(const engine::Node& node, float canvasHeight, std::ostream& out) {
  if (!node.activeSelf()) return;
  const engine::Rect r = node.LocalRect();
  const engine::Affine2 m = node.LocalToWorld();
  const engine::Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                                   m.Apply({r.x + r.w, r.y + r.h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  nlohmann::json j;
  j["path"] = node.Path();
  j["x"] = Round2((x0 + x1) / 2);
  j["y"] = Round2(canvasHeight - (y0 + y1) / 2);
  j["w"] = Round2(x1 - x0);
  j["h"] = Round2(y1 - y0);
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : node.components()) {
    if (c->destroyed()) continue;
    components.push_back(std::string(c->ClassName()));
    if (const auto* text = dynamic_cast<const engine::Text*>(c.get())) j["text"] = text->text();
  }
  j["components"] = components;
  out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  for (const auto& child : node.children()) Dump(*child, canvasHeight, out);
}

}  // namespace

void DumpActiveNodes(const engine::Node& sceneRoot, float canvasHeight, std::ostream& out) {
  Dump(sceneRoot, canvasHeight, out);
}

}  // namespace trio
