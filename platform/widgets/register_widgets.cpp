// Template factories of the widgets: each reads its own parameters and refuses unknown or
// ill-typed ones with an error naming the member.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid_layout.h"
#include "platform/widgets/image.h"
#include "platform/widgets/scroll_list.h"
#include "platform/widgets/text.h"
#include "platform/widgets/toggle.h"
#include "platform/widgets/widget_params.h"

namespace engine {

namespace {

using nlohmann::json;

// Errors inside a nested object name it: "\"shadow\": \"blur\" must be 0 or more".
bool Nested(std::string_view key, bool ok, std::string& error) {
  // Wraps the message a reader has already left in `error`, so it may run only after a failed
  // read; on success `error` is left untouched.
  if (!ok) error = "\"" + std::string(key) + "\": " + error;
  return ok;
}

// Shared by the image and text factories. Both values go into locals first, so the graphic changes
// only when both reads succeed. The caller's member list must contain "color" and "raycastTarget",
// or templates using them are refused before this runs.
bool ReadGraphic(const json& p, Graphic& g, std::string& error) {
  Color color = g.color();
  bool raycast = g.raycastTarget();
  if (!ReadColor(p, "color", color, error) || !ReadMember(p, "raycastTarget", raycast, error)) return false;
  g.SetColor(color);
  g.SetRaycastTarget(raycast);
  return true;
}

// An image without a "shadow" object succeeds here with `s` still null, and SetShadow is never
// called, so the image stays as it was constructed.
bool ReadImageShadow(const json& p, Image& image, std::string& error) {
  const json* s = nullptr;
  if (!ReadObject(p, "shadow", s, error)) return false;
  if (!s) return true;
  ImageShadow shadow;
  // The chain stops at the first failure, so `error` describes one problem. The member check comes
  // first: {"blurr": 2} is reported as an unknown member before any value is read.
  const bool ok = CheckMembers(*s, {"offset", "color", "blur"}, error) &&
                  ReadMember(*s, "offset", shadow.offset, error) &&
                  ReadColor(*s, "color", shadow.color, error) &&
                  ReadNonNegative(*s, "blur", shadow.blur, error);
  if (!Nested("shadow", ok, error)) return false;
  image.SetShadow(shadow);
  return true;
}

// The method is read before the origin because both the origin's default and its permitted values
// depend on it. MakeImage calls this whatever the "imageType", so a bad fill member refuses a
// simple image too.
bool ReadFill(const json& p, Image& image, std::string& error) {
  FillMethod method = image.fillMethod();
  if (!ReadChoice(p, "fillMethod",
                  {{"horizontal", FillMethod::Horizontal},
                   {"vertical", FillMethod::Vertical},
                   {"radial360", FillMethod::Radial360}},
                  method, error))
    return false;
  // The default has to suit the method just read. A horizontal fill that gives no origin starts
  // from the left; starting from the bottom would make it fail the check below.
  FillOrigin origin = method == FillMethod::Horizontal ? FillOrigin::Left : FillOrigin::Bottom;
  if (!ReadChoice(p, "fillOrigin",
                  {{"bottom", FillOrigin::Bottom},
                   {"right", FillOrigin::Right},
                   {"top", FillOrigin::Top},
                   {"left", FillOrigin::Left}},
                  origin, error))
    return false;
  // Linear fills accept only the two origins on their own axis: "vertical" with "left" is refused,
  // while "radial360" passes both checks with any of the four.
  const bool horizontalOrigin = origin == FillOrigin::Left || origin == FillOrigin::Right;
  if (method == FillMethod::Horizontal && !horizontalOrigin) {
    error = "\"fillOrigin\" of a horizontal fill must be \"left\" or \"right\"";
    return false;
  }
  if (method == FillMethod::Vertical && horizontalOrigin) {
    error = "\"fillOrigin\" of a vertical fill must be \"bottom\" or \"top\"";
    return false;
  }
  bool clockwise = image.fillClockwise();
  float amount = image.fillAmount();
  if (!ReadMember(p, "fillClockwise", clockwise, error) || !ReadUnitInterval(p, "fillAmount", amount, error))
    return false;
  // Nothing is written until every fill member has been read and the method and origin agree.
  image.SetFillMethod(method);
  image.SetFillOrigin(origin);
  image.SetFillClockwise(clockwise);
  image.SetFillAmount(amount);
  return true;
}

// On failure it returns null with the reason in `error`. The helpers write straight into the
// image, which is harmless because a half-configured image is destroyed with its unique_ptr on the
// early returns.
std::unique_ptr<Component> MakeImage(Node&, const json& p, std::string& error) {
  auto image = std::make_unique<Image>();
  // The list must also name the members read by ReadGraphic, ReadFill and ReadImageShadow. A new
  // parameter needs both a reader and an entry here, otherwise it is refused as unknown.
  if (!CheckMembers(p,
                    {"picture", "color", "raycastTarget", "imageType", "border", "fillMethod", "fillOrigin",
                     "fillClockwise", "fillAmount", "preserveAspect", "fillWindow", "cornerRadius", "shadow"},
                    error) ||
      !ReadGraphic(p, *image, error))
    return nullptr;
  std::string picture;
  // Unlike the fill values, these defaults are set here and not taken from the Image. They are
  // written back unconditionally below, so they override whatever the constructor chose.
  ImageType type = ImageType::Simple;
  Borders border;
  bool preserve = false, fillWindow = false;
  float radius = 0;
  if (!ReadMember(p, "picture", picture, error) ||
      !ReadChoice(
          p, "imageType",
          {{"simple", ImageType::Simple}, {"sliced", ImageType::Sliced}, {"filled", ImageType::Filled}}, type,
          error) ||
      !ReadBorders(p, "border", border, error) || !ReadMember(p, "preserveAspect", preserve, error) ||
      !ReadMember(p, "fillWindow", fillWindow, error) || !ReadNonNegative(p, "cornerRadius", radius, error) || !ReadFill(p, *image, error) ||
      !ReadImageShadow(p, *image, error))
    return nullptr;
  image->SetPicture(picture);
  image->SetType(type);
  image->SetBorder(border);
  image->SetPreserveAspect(preserve);
  image->SetFillWindow(fillWindow);
  image->SetCornerRadius(radius);
  return image;
}

// Outline and shadow are independent: either, both or neither may be present. Both objects are
// fetched before either is parsed, so a "shadow" of the wrong type is refused before the outline
// is applied.
bool ReadTextEffects(const json& p, Text& text, std::string& error) {
  const json* o = nullptr;
  const json* s = nullptr;
  if (!ReadObject(p, "outline", o, error) || !ReadObject(p, "shadow", s, error)) return false;
  if (o) {
    TextOutline outline;
    const bool ok = CheckMembers(*o, {"color", "width"}, error) &&
                    ReadColor(*o, "color", outline.color, error) &&
                    ReadPositive(*o, "width", outline.width, error);
    if (!Nested("outline", ok, error)) return false;
    text.SetOutline(outline);
  }
  if (s) {
    TextShadow shadow;
    // A text shadow takes only a colour and an offset; "blur", valid in an image's shadow, is
    // refused here as unknown.
    const bool ok = CheckMembers(*s, {"color", "offset"}, error) &&
                    ReadColor(*s, "color", shadow.color, error) &&
                    ReadMember(*s, "offset", shadow.offset, error);
    if (!Nested("shadow", ok, error)) return false;
    text.SetShadow(shadow);
  }
  return true;
}

// Follows the same pattern as MakeImage: check the names, read into locals, then apply. Only the
// colour, raycast flag, outline and shadow are written to the text before all the reads have
// finished.
std::unique_ptr<Component> MakeText(Node&, const json& p, std::string& error) {
  auto text = std::make_unique<Text>();
  if (!CheckMembers(p,
                    {"text", "textId", "font", "fontSize", "color", "raycastTarget", "align", "valign",
                     "lineSpacing", "wrap", "bold", "outline", "shadow"},
                    error) ||
      !ReadGraphic(p, *text, error))
    return nullptr;
  // Apart from the text and its id, which start empty, the locals begin with the new Text's own
  // values, so changing a default in that class changes it for templates as well.
  std::string value, id, font = text->font();
  float size = text->fontSize(), spacing = text->lineSpacing();
  HorizontalAlign align = text->align();
  VerticalAlign valign = text->valign();
  bool wrap = text->wrap(), bold = text->bold();
  if (!ReadMember(p, "text", value, error) || !ReadMember(p, "textId", id, error) ||
      !ReadMember(p, "font", font, error) || !ReadPositive(p, "fontSize", size, error) ||
      !ReadChoice(p, "align",
                  {{"left", HorizontalAlign::Left},
                   {"center", HorizontalAlign::Center},
                   {"right", HorizontalAlign::Right}},
                  align, error) ||
      !ReadChoice(
          p, "valign",
          {{"top", VerticalAlign::Top}, {"middle", VerticalAlign::Middle}, {"bottom", VerticalAlign::Bottom}},
          valign, error) ||
      !ReadPositive(p, "lineSpacing", spacing, error) || !ReadMember(p, "wrap", wrap, error) ||
      !ReadMember(p, "bold", bold, error) || !ReadTextEffects(p, *text, error))
    return nullptr;
  // The member reader accepts a string of any length, so emptiness is checked separately. An empty
  // "text" is allowed, and simply draws nothing.
  if (font.empty()) {
    error = "\"font\" must not be empty";
    return nullptr;
  }
  text->SetText(std::move(value));
  text->SetTextId(std::move(id));
  text->SetFont(std::move(font));
  text->SetFontSize(size);
  text->SetAlign(align);
  text->SetVerticalAlign(valign);
  text->SetLineSpacing(spacing);
  text->SetWrap(wrap);
  text->SetBold(bold);
  return text;
}

// The pressed scale and tint are read and stored whichever transition is chosen, so a bad
// "pressedTint" refuses even a button whose transition is "scale".
std::unique_ptr<Component> MakeButton(Node&, const json& p, std::string& error) {
  auto button = std::make_unique<Button>();
  bool interactable = true;
  // Interactable and transition get their defaults here, while scale and tint take theirs from the
  // Button.
  ButtonTransition transition = ButtonTransition::Scale;
  float scale = button->pressedScale();
  Color tint = button->pressedTint();
  if (!CheckMembers(p, {"interactable", "transition", "pressedScale", "pressedTint"}, error) ||
      !ReadMember(p, "interactable", interactable, error) ||
      !ReadChoice(p, "transition",
                  {{"scale", ButtonTransition::Scale},
                   {"tint", ButtonTransition::Tint},
                   {"none", ButtonTransition::None}},
                  transition, error) ||
      !ReadPositive(p, "pressedScale", scale, error) || !ReadColor(p, "pressedTint", tint, error))
    return nullptr;
  button->SetInteractable(interactable);
  button->SetTransition(transition);
  button->SetPressedScale(scale);
  button->SetPressedTint(tint);
  return button;
}

std::unique_ptr<Component> MakeToggle(Node&, const json& p, std::string& error) {
  auto toggle = std::make_unique<Toggle>();
  bool on = false, interactable = true;
  std::string checkmark;
  if (!CheckMembers(p, {"isOn", "checkmark", "interactable"}, error) || !ReadMember(p, "isOn", on, error) ||
      !ReadMember(p, "checkmark", checkmark, error) || !ReadMember(p, "interactable", interactable, error))
    return nullptr;
  // The checkmark node is built after the components; Awake shows it in this state.
  toggle->SetIsOn(on, false);
  // Handed over as a path, since there is no node to look up yet; a path that matches nothing is
  // therefore not reported by this factory.
  toggle->SetCheckmarkPath(std::move(checkmark));
  toggle->SetInteractable(interactable);
  return toggle;
}

// Without a "padding" object the grid keeps its own padding. When there is one, the sides start
// from GridPadding's defaults, not from the grid's current values.
bool ReadPadding(const json& p, GridLayout& grid, std::string& error) {
  const json* o = nullptr;
  if (!ReadObject(p, "padding", o, error)) return false;
  if (!o) return true;
  GridPadding pad;
  const bool ok = CheckMembers(*o, {"left", "right", "top", "bottom"}, error) &&
                  ReadMember(*o, "left", pad.left, error) && ReadMember(*o, "right", pad.right, error) &&
                  ReadMember(*o, "top", pad.top, error) && ReadMember(*o, "bottom", pad.bottom, error);
  if (!Nested("padding", ok, error)) return false;
  grid.SetPadding(pad);
  return true;
}

// Child alignment is stored as a pair of fractions: x runs from 0 at the left to 1 at the right, y
// from 0 at the top to 1 at the bottom. "middleRight" becomes {1, 0.5}. Here y grows downwards,
// the opposite of the scene's local rectangles.
std::unique_ptr<Component> MakeGridLayout(Node&, const json& p, std::string& error) {
  auto grid = std::make_unique<GridLayout>();
  Vec2 cell = grid->cellSize(), spacing = grid->spacing(), alignment = grid->childAlignment();
  GridConstraint constraint = grid->constraint();
  int count = grid->constraintCount();
  // Read as plain text and compared below, as only one value is supported. A template may spell it
  // out, and any other corner is refused rather than silently laid out from the upper left.
  std::string corner = "upperLeft";
  if (!CheckMembers(p,
                    {"cellSize", "spacing", "padding", "startCorner", "constraint", "constraintCount",
                     "childAlignment"},
                    error) ||
      !ReadMember(p, "cellSize", cell, error) || !ReadMember(p, "spacing", spacing, error) ||
      !ReadPadding(p, *grid, error) || !ReadMember(p, "startCorner", corner, error) ||
      !ReadChoice(p, "constraint",
                  {{"flexible", GridConstraint::Flexible},
                   {"fixedColumnCount", GridConstraint::FixedColumnCount},
                   {"fixedRowCount", GridConstraint::FixedRowCount}},
                  constraint, error) ||
      !ReadMember(p, "constraintCount", count, error) ||
      !ReadChoice(p, "childAlignment",
                  {{"upperLeft", Vec2{0, 0}},
                   {"upperCenter", Vec2{0.5f, 0}},
                   {"upperRight", Vec2{1, 0}},
                   {"middleLeft", Vec2{0, 0.5f}},
                   {"middleCenter", Vec2{0.5f, 0.5f}},
                   {"middleRight", Vec2{1, 0.5f}},
                   {"lowerLeft", Vec2{0, 1}},
                   {"lowerCenter", Vec2{0.5f, 1}},
                   {"lowerRight", Vec2{1, 1}}},
                  alignment, error))
    return nullptr;
  if (corner != "upperLeft") {
    error = "\"startCorner\" must be \"upperLeft\"";
    return nullptr;
  }
  // Checked for every constraint, so a count of 0 is refused even with "flexible", where no fixed
  // count is asked for.
  if (count < 1) {
    error = "\"constraintCount\" must be 1 or more";
    return nullptr;
  }
  // Either axis alone is enough to refuse the grid; a size of zero passes.
  if (cell.x < 0 || cell.y < 0) {
    error = "\"cellSize\" must not be negative";
    return nullptr;
  }
  // The padding is missing from these calls because ReadPadding has already set it.
  grid->SetCellSize(cell);
  grid->SetSpacing(spacing);
  grid->SetConstraint(constraint);
  grid->SetConstraintCount(count);
  grid->SetChildAlignment(alignment);
  return grid;
}

// All defaults come from the new ScrollList. The content child is not looked up here, only its
// path is stored; the list searches for it each time it is needed.
std::unique_ptr<Component> MakeScrollList(Node&, const json& p, std::string& error) {
  auto list = std::make_unique<ScrollList>();
  std::string content = list->contentPath();
  ScrollMovement movement = list->movement();
  float elasticity = list->elasticity(), deceleration = list->decelerationRate();
  bool inertia = list->inertia(), fit = list->fitContent();
  // Range errors must be caught here: SetElasticity and SetDecelerationRate quietly keep the old
  // value when given one out of range, so the template's mistake would otherwise go unnoticed.
  if (!CheckMembers(p, {"content", "movement", "elasticity", "inertia", "decelerationRate", "fitContent"},
                    error) ||
      !ReadMember(p, "content", content, error) ||
      !ReadChoice(p, "movement", {{"elastic", ScrollMovement::Elastic}, {"clamped", ScrollMovement::Clamped}},
                  movement, error) ||
      !ReadPositive(p, "elasticity", elasticity, error) || !ReadMember(p, "inertia", inertia, error) ||
      !ReadUnitInterval(p, "decelerationRate", deceleration, error) ||
      !ReadMember(p, "fitContent", fit, error))
    return nullptr;
  // With an empty path content() returns null, and the list would never scroll.
  if (content.empty()) {
    error = "\"content\" must not be empty";
    return nullptr;
  }
  list->SetContentPath(std::move(content));
  list->SetMovement(movement);
  list->SetElasticity(elasticity);
  list->SetInertia(inertia);
  list->SetDecelerationRate(deceleration);
  list->SetFitContent(fit);
  return list;
}

}  // namespace

// Has to run before any template naming these components is built. The strings are the type names
// that templates use, so renaming one breaks the templates that refer to it.
void RegisterWidgetComponents() {
  ComponentRegistry::Register("Image", MakeImage);
  ComponentRegistry::Register("Text", MakeText);
  ComponentRegistry::Register("Button", MakeButton);
  ComponentRegistry::Register("Toggle", MakeToggle);
  ComponentRegistry::Register("GridLayout", MakeGridLayout);
  ComponentRegistry::Register("ScrollList", MakeScrollList);
}

}  // namespace engine
