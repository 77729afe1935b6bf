// How the texts of a built view sit in their boxes, measured with the fonts the SDL text
// rasterizer loads. A text offends when
//   "overflow"      its one line is wider than its box,
//   "cut"           its wrapped lines are taller than its box,
//   "word cut"      a line breaks where no line may break (inside a word or phrase),
//   "wrapped label" the label of a button takes more than one line,
//   "off button"    it reaches out of the rectangle of the button it sits on (its centre is
//                   on the button: a caption under a button is not on it),
//   "rounded ends"  it reaches into the rounded ends of the bar or button it sits on, or of a
//                   rounded face drawn behind it, or comes nearer their ends than 6 units,
// and a button offends when its rectangle is smaller than a finger (88 x 88 design units) or
// reaches into another shown button (a tap there would be taken by whichever is drawn on top).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/scroll_list.h"
#include "platform/widgets/text.h"

namespace trio::testing {

constexpr float kFitSlack = 0.5f;  // design units a measure may be off by rounding
constexpr float kTouchTarget = 88;
// How far a text keeps from the ends of the shape it is printed on: a text touching the edge of
// its pill or disc looks cut off.
constexpr float kEdgeClearance = 6;

inline std::string Num(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
  return buffer;
}

// The rectangle the text's lines cover in its own local space, placed by its alignment; the
// gap a font keeps above and below its letters is left out, so a text may touch a line it
// only seems to touch.
inline engine::Rect DrawnRect(engine::Text& text, engine::SdlTextRasterizer& rasterizer) {
  const engine::Rect box = text.node()->LocalRect();
  const engine::Vec2 size = text.PreferredSize();
  engine::TextStyle line;
  line.font = text.font();
  line.pixelSize = text.fontSize();
  line.bold = text.bold();
  float oneW = 0, oneH = 0;
  rasterizer.Measure("A", line, oneW, oneH);
  const float gap = std::max(0.0f, (oneH - text.fontSize()) / 2);
  engine::Rect r{0, 0, size.x, std::max(0.0f, size.y - 2 * gap)};
  r.x = text.align() == engine::HorizontalAlign::Left     ? box.x
        : text.align() == engine::HorizontalAlign::Center ? box.x + (box.w - size.x) / 2
                                                          : box.x + box.w - size.x;
  const float top = text.valign() == engine::VerticalAlign::Top      ? box.y + box.h
                    : text.valign() == engine::VerticalAlign::Middle ? box.y + (box.h + size.y) / 2
                                                                     : box.y + size.y;
  r.y = top - gap - r.h;
  return r;
}

// Whether `p` (in the node's local space) lies inside its rectangle with corners rounded by `radius`.
inline bool InsideRounded(const engine::Rect& shape, float radius, engine::Vec2 p) {
  const float r = std::clamp(radius, 0.0f, std::min(shape.w, shape.h) / 2);
  const engine::Vec2 c = shape.Center();
  const float dx = std::fabs(p.x - c.x), dy = std::fabs(p.y - c.y);
  if (dx > shape.w / 2 + kFitSlack || dy > shape.h / 2 + kFitSlack) return false;
  const float qx = std::max(0.0f, dx - (shape.w / 2 - r)), qy = std::max(0.0f, dy - (shape.h / 2 - r));
  return std::hypot(qx, qy) <= r + kFitSlack;
}

// The corners of the text's drawn rectangle, in world space.
inline std::vector<engine::Vec2> WorldCorners(const engine::Node& node, const engine::Rect& r) {
  return {node.LocalToWorldPoint({r.x, r.y}), node.LocalToWorldPoint({r.x + r.w, r.y}),
          node.LocalToWorldPoint({r.x, r.y + r.h}), node.LocalToWorldPoint({r.x + r.w, r.y + r.h})};
}

// Whether every corner lies inside the node's rounded rectangle narrowed by `inset` at both ends
// (a thin pill keeps its label close above and below).
inline bool AllInside(const engine::Node& shape, float radius, const std::vector<engine::Vec2>& corners,
                      float inset = 0) {
  engine::Rect r = shape.LocalRect();
  r = {r.x + inset, r.y, std::max(0.0f, r.w - 2 * inset), r.h};
  return std::all_of(corners.begin(), corners.end(), [&](engine::Vec2 w) {
    return InsideRounded(r, radius, shape.WorldToLocal(w));
  });
}

inline float RoundedRadius(const engine::Node& node) {
  const engine::Image* image = node.GetComponent<engine::Image>();
  return image && image->color().a > 0 && image->cornerRadius() > 0 ? image->cornerRadius() : 0;
}

class TextFit {
 public:
  explicit TextFit(engine::SdlTextRasterizer& rasterizer) : rasterizer_(rasterizer) {}

  // Every offence of the active texts below `root`, each line starting with `where`.
  std::vector<std::string> Offences(engine::Node& root, const std::string& where) {
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts, false);
    std::vector<std::string> found;
    for (engine::Text* text : texts) {
      if (!text->node()->activeInHierarchy() || text->text().empty() || text->color().a <= 0) continue;
      const std::string head = where + " | " + text->node()->Path() + " | \"" + text->text() + "\" | ";
      for (const std::string& offence : Of(*text)) found.push_back(head + offence);
    }
    return found;
  }

  // Every pair of shown buttons below `root` whose rectangles overlap, a button inside another
  // (a close button on a card) aside.
  static std::vector<std::string> OverlappingButtons(engine::Node& root, const std::string& where) {
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren(buttons, false);
    std::vector<std::string> found;
    for (size_t i = 0; i < buttons.size(); ++i) {
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const engine::Node& a = *buttons[i]->node();
        const engine::Node& b = *buttons[j]->node();
        if (!a.activeInHierarchy() || !b.activeInHierarchy() || Encloses(a, b) || Encloses(b, a)) continue;
        const Box boxA = WorldBox(a), boxB = WorldBox(b);
        const float w = std::min(boxA.right, boxB.right) - std::max(boxA.left, boxB.left);
        const float h = std::min(boxA.top, boxB.top) - std::max(boxA.bottom, boxB.bottom);
        if (w > kFitSlack && h > kFitSlack)
          found.push_back(where + " | " + a.Path() + " and " + b.Path() + " | " + Num(w) + " x " + Num(h));
      }
    }
    return found;
  }

  // Every button below `root`, shown or not, smaller than a finger.
  static std::vector<std::string> SmallButtons(engine::Node& root, const std::string& where) {
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    std::vector<std::string> found;
    for (engine::Button* button : buttons) {
      // Its laid-out size: a button growing in from scale 0 is as big as it will be.
      const engine::Node& node = *button->node();
      const float w = node.Size().x, h = node.Size().y;
      if (w + kFitSlack < kTouchTarget || h + kFitSlack < kTouchTarget)
        found.push_back(where + " | " + node.Path() + " | " + Num(w) + " x " + Num(h));
    }
    return found;
  }

 private:
  struct Box {
    float left, right, bottom, top;
  };
  static Box WorldBox(const engine::Node& node) {
    const std::vector<engine::Vec2> corners = WorldCorners(node, node.LocalRect());
    Box box{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
    for (const engine::Vec2& c : corners) {
      box.left = std::min(box.left, c.x);
      box.right = std::max(box.right, c.x);
      box.bottom = std::min(box.bottom, c.y);
      box.top = std::max(box.top, c.y);
    }
    return box;
  }
  static bool Encloses(const engine::Node& outer, const engine::Node& inner) {
    for (const engine::Node* up = inner.parent(); up; up = up->parent())
      if (up == &outer) return true;
    return false;
  }

  std::vector<std::string> Of(engine::Text& text) {
    std::vector<std::string> found;
    const engine::Node& node = *text.node();
    const engine::Vec2 box = node.Size();
    const engine::Vec2 wanted = text.PreferredSize();
    if (!text.wrap() && wanted.x > box.x + kFitSlack)
      found.push_back("overflow | needs " + Num(wanted.x) + " wide in " + Num(box.x));
    if (text.wrap() && wanted.y > box.y + kFitSlack)
      found.push_back("cut | needs " + Num(wanted.y) + " high in " + Num(box.y));
    if (text.wrap()) {
      engine::TextStyle style;
      style.font = text.font();
      style.pixelSize = text.fontSize();
      style.bold = text.bold();
      style.lineSpacing = text.lineSpacing();
      style.maxWidth = box.x;
      const auto lines = rasterizer_.Lines(text.text(), style);
      for (const auto& line : lines)
        if (line.forced) found.push_back("word cut | line \"" + line.text + "\"");
      if (lines.size() > 1 && text.text().find('\n') == std::string::npos && OnButton(node))
        found.push_back("wrapped label | " + std::to_string(lines.size()) + " lines in " + Num(box.x) + " wide");
    }
    const std::vector<engine::Vec2> corners = WorldCorners(node, DrawnRect(text, rasterizer_));
    // A row scrolled partly out of its list is cut by the list's clip, as it should be.
    if (const auto* list = node.GetComponentInParent<engine::ScrollList>(); list && !AllInside(*list->node(), 0, corners))
      return found;
    const engine::Vec2 centre{(corners[0].x + corners[3].x) / 2, (corners[0].y + corners[3].y) / 2};
    bool pastButton = false;
    for (const engine::Node* up = node.parent(); up; up = up->parent()) {
      // A caption under a button is not on it.
      if (!InsideRounded(up->LocalRect(), 0, up->WorldToLocal(centre))) continue;
      const bool button = up->GetComponent<engine::Button>() != nullptr;
      const float radius = RoundedRadius(*up);
      if (button && !pastButton && !AllInside(*up, 0, corners))
        found.push_back("off button | out of " + up->name() + " (" + Num(up->Size().x) + " x " + Num(up->Size().y) + ")");
      if (radius > 0 && !AllInside(*up, radius, corners, kEdgeClearance))
        found.push_back("rounded ends | into the corners of " + up->name() + " (radius " + Num(radius) + ")");
      FacesBehind(*up, node, corners, found);
      pastButton = pastButton || button;
      if (radius > 0) break;  // the first rounded shape around it is what it is seen on
    }
    return found;
  }

  // Whether the text's box is printed on a button: a label, which must stay one line.
  static bool OnButton(const engine::Node& text) {
    const engine::Vec2 centre = text.LocalToWorldPoint(text.LocalRect().Center());
    for (const engine::Node* up = text.parent(); up; up = up->parent())
      if (up->GetComponent<engine::Button>()) return up->LocalRect().Contains(up->WorldToLocal(centre));
    return false;
  }

  // Rounded faces among `up`'s children drawn before the branch that holds `text`, under its
  // centre and as tall as its letters: the disc or pill a label is printed on.
  static void FacesBehind(const engine::Node& up, const engine::Node& text, const std::vector<engine::Vec2>& corners,
                          std::vector<std::string>& found) {
    const engine::Vec2 centre{(corners[0].x + corners[3].x) / 2, (corners[0].y + corners[3].y) / 2};
    for (const auto& child : up.children()) {
      if (text.IsDescendantOf(child.get()) || child.get() == &text) break;
      const float radius = RoundedRadius(*child);
      if (radius <= 0 || !child->activeInHierarchy()) continue;
      if (!InsideRounded(child->LocalRect(), radius, child->WorldToLocal(centre))) continue;
      // A bar thinner than the letters is printed over, not in.
      const float textHeight = std::hypot(corners[2].x - corners[0].x, corners[2].y - corners[0].y);
      if (child->Size().y < textHeight) continue;
      if (!AllInside(*child, radius, corners, kEdgeClearance))
        found.push_back("rounded ends | over the edge of " + child->name() + " (radius " + Num(radius) + ")");
    }
  }

  engine::SdlTextRasterizer& rasterizer_;
};

}  // namespace trio::testing
