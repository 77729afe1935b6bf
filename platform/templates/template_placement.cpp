/*
 * Carries the placement part of a template's JSON node over to a scene node. The plain members are
 * read on top of the node's present values and written back together, then the stretch step and
 * the scale step run on the result. Stretching relies on the pivot having been set by then. A
 * fault stops the work with false and a reason in `error`.
 */
#include "platform/templates/template_placement.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"

namespace engine {

namespace {

bool ApplyStretch(Node& node, const nlohmann::json& obj, std::string& error) {
  bool stretch = false;
  if (!ReadMember(obj, "stretch", stretch, error)) return false;
  const bool hasMargins = obj.contains("margins");
  if (!stretch) {
    if (hasMargins) error = "\"margins\" needs \"stretch\": true";
    // An explicit "stretch": false is accepted and changes nothing; it does not undo a stretch the
    // node already has.
    return !hasMargins;
  }
  for (const char* key : {"anchorMin", "anchorMax", "pos", "size"}) {
    if (obj.contains(key)) {
      error = std::string("\"stretch\" cannot be combined with \"") + key + "\"";
      return false;
    }
  }
  node.StretchToParent();
  if (!hasMargins) return true;
  const nlohmann::json& m = obj["margins"];
  float v[4] = {};
  bool ok = m.is_array() && m.size() == 4;
  // The loop ends at the first bad element. The finite test comes after narrowing to float, so a
  // number such as 1e300, fine as a double, is refused too.
  for (size_t i = 0; ok && i < 4; ++i) {
    ok = m[i].is_number();
    if (ok) v[i] = static_cast<float>(m[i].get<double>());
    ok = ok && std::isfinite(v[i]);
  }
  if (!ok) {
    error = "\"margins\" must be an array of 4 numbers (left, bottom, right, top)";
    return false;
  }
  // Insets become a size delta that shrinks the rectangle and a shift that keeps the pivot
  // where the insets put it.
  const float left = v[0], bottom = v[1], right = v[2], top = v[3];
  // With margins [10, 20, 30, 40] and pivot (0.5, 0.5) the size delta is (-40, -60) and the
  // position (10 - 20, 20 - 30) = (-10, -10).
  const Vec2 sizeDelta{-(left + right), -(bottom + top)};
  const Vec2 pivot = node.pivot();
  node.SetSizeDelta(sizeDelta);
  node.SetAnchoredPosition({left + sizeDelta.x * pivot.x, bottom + sizeDelta.y * pivot.y});
  return true;
}

bool ApplyScale(Node& node, const nlohmann::json& obj, std::string& error) {
  auto it = obj.find("scale");
  if (it == obj.end()) return true;
  if (it->is_number()) {
    float s = 1;
    if (!ReadMember(obj, "scale", s, error)) return false;
    node.SetLocalScale(s);
    return true;
  }
  Vec2 s = node.localScale();
  if (!ReadMember(obj, "scale", s, error)) {
    // Replaces the reader's message with one that names both accepted forms.
    error = "\"scale\" must be a number or an array of 2 numbers";
    return false;
  }
  node.SetLocalScale(s);
  return true;
}

}  // namespace

bool ApplyPlacement(Node& node, const nlohmann::json& obj, std::string& error) {
  bool active = node.activeSelf();
  Vec2 anchorMin = node.anchorMin(), anchorMax = node.anchorMax(), pivot = node.pivot();
  Vec2 pos = node.anchoredPosition(), size = node.sizeDelta();
  float rotation = node.rotation();
  int sorting = 0;
  // Everything here is read before the first setter runs, so a bad value among these members
  // leaves the node untouched. A fault in "stretch", "margins" or "scale" is found later, with the
  // other members already applied.
  if (!ReadMember(obj, "active", active, error) || !ReadMember(obj, "anchorMin", anchorMin, error) ||
      !ReadMember(obj, "anchorMax", anchorMax, error) || !ReadMember(obj, "pivot", pivot, error) ||
      !ReadMember(obj, "pos", pos, error) || !ReadMember(obj, "size", size, error) ||
      !ReadMember(obj, "rotation", rotation, error) || !ReadMember(obj, "sorting", sorting, error))
    return false;
  node.SetActive(active);
  node.SetPivot(pivot);
  node.SetAnchors(anchorMin, anchorMax);
  node.SetAnchoredPosition(pos);
  node.SetSizeDelta(size);
  node.SetRotation(rotation);
  // Guarded because `sorting` starts from 0 rather than from the node: an unconditional call would
  // set an override of 0 where none was asked for.
  if (obj.contains("sorting")) node.SetSortingOverride(sorting);
  return ApplyStretch(node, obj, error) && ApplyScale(node, obj, error);
}

}  // namespace engine
