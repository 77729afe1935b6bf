/*
 * Reads a small part of SVG into coloured rectangles and ellipses, and works out gradient colours
 * for them. TagReader cuts the text into tags, and Parser follows them with a stack of open
 * elements, collecting gradients and shapes as it goes. Fills are looked up only once the root has
 * closed, since a shape may name a gradient that stands after it. Whatever the code does not know
 * refuses the whole picture, so no half-understood picture comes out. Names, fills and gradient
 * ids are views into the SVG text, which must stay alive during parsing; the finished VectorArt
 * holds none of them.
 */
#include "platform/render/vector_art.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/float_text.h"

namespace engine {

namespace {

// Both views point into the parsed text, quotes left out.
struct Attribute {
  std::string_view name, value;
};

struct Tag {
  std::string_view name;
  std::vector<Attribute> attributes;
  bool closing = false;      // </name>
  bool selfClosing = false;  // <name ... />
  // Tells a missing attribute (nullopt) from an empty one, so callers can apply a default only
  // when it is missing. The first of two attributes with the same name wins.
  std::optional<std::string_view> Get(std::string_view key) const {
    for (const Attribute& a : attributes)
      if (a.name == key) return a.value;
    return std::nullopt;
  }
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// The colon lets a prefixed name such as xmlns:xlink read as one name. Letters outside ASCII end a
// name.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_' ||
         c == '-' || c == '.';
}

// The tags of an XML text, one by one. Only blanks may stand between them; declarations and
// comments are skipped; anything else (text, CDATA, a doctype, entities) is not read.
class TagReader {
 public:
  enum class Result { Tag, End, Unreadable };
  explicit TagReader(std::string_view text) : s_(text) {}

  // Overwrites the caller's tag on each call that reaches one. End is returned only between tags;
  // text that runs out inside a tag is Unreadable.
  Result Next(Tag& tag) {
    for (;;) {
      SkipBlanks();
      if (i_ >= s_.size()) return Result::End;
      if (s_[i_] != '<') return Result::Unreadable;
      if (Skip("<?", "?>") || Skip("<!--", "-->")) continue;
      // Has to come after the attempt to skip a comment, which starts with the same two
      // characters. What is left here is a doctype or a CDATA section.
      if (s_.compare(i_, 2, "<!") == 0) return Result::Unreadable;
      return ReadTag(tag) ? Result::Tag : Result::Unreadable;
    }
  }

 private:
  void SkipBlanks() {
    while (i_ < s_.size() && IsBlank(s_[i_])) ++i_;
  }
  // Leaves the position alone when the opening mark is not here, so several marks can be tried in
  // turn. The search for the closing mark starts behind the opening one.
  bool Skip(std::string_view open, std::string_view close) {
    if (s_.compare(i_, open.size(), open) != 0) return false;
    const size_t end = s_.find(close, i_ + open.size());
    i_ = end == std::string_view::npos ? s_.size() : end + close.size();
    return true;
  }
  std::string_view Name() {
    const size_t start = i_;
    while (i_ < s_.size() && IsNameChar(s_[i_])) ++i_;
    return s_.substr(start, i_ - start);
  }
  // Expects the position on '<' and leaves it just behind '>' on success. After a failure the
  // position is somewhere inside the tag, so reading cannot go on.
  bool ReadTag(Tag& tag) {
    // The caller reuses one Tag, so attributes and flags of the previous tag must go first.
    tag = Tag{};
    ++i_;  // '<'
    if (i_ < s_.size() && s_[i_] == '/') {
      ++i_;
      tag.closing = true;
    }
    tag.name = Name();
    if (tag.name.empty()) return false;
    for (;;) {
      SkipBlanks();
      if (i_ >= s_.size()) return false;
      if (s_[i_] == '>') {
        ++i_;
        return true;
      }
      if (s_[i_] == '/' && !tag.closing) {
        if (i_ + 1 >= s_.size() || s_[i_ + 1] != '>') return false;
        i_ += 2;
        tag.selfClosing = true;
        return true;
      }
      // A closing tag may hold nothing but its name and blanks, so "</g/>" and "</g x='1'>" both
      // end here.
      if (tag.closing) return false;
      Attribute a;
      a.name = Name();
      SkipBlanks();
      if (a.name.empty() || i_ >= s_.size() || s_[i_] != '=') return false;
      ++i_;
      SkipBlanks();
      if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return false;
      const char quote = s_[i_++];
      // Searches for the same quote that opened the value, so the other kind may stand inside it.
      const size_t end = s_.find(quote, i_);
      if (end == std::string_view::npos) return false;
      a.value = s_.substr(i_, end - i_);
      i_ = end + 1;
      // Values are handed out as views of the text, which leaves no place for a decoded entity, so
      // a value containing one is refused.
      if (a.value.find('&') != std::string_view::npos) return false;
      tag.attributes.push_back(a);
    }
  }

  std::string_view s_;
  size_t i_ = 0;
};

// Only narrows the view; a text of nothing but blanks becomes empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A plain number, or one with the given unit after it.
std::optional<float> Number(std::string_view text, std::string_view unit = "") {
  text = Trim(text);
  // The unit is optional: with "px", both "12px" and "12" give 12, while "px" alone becomes empty
  // and is refused below.
  if (!unit.empty() && text.ends_with(unit)) text.remove_suffix(unit.size());
  float v = 0;
  if (text.empty() || !ParseFloatText(text, v)) return std::nullopt;
  return v;
}

std::optional<float> Length(std::string_view text) { return Number(text, "px"); }

// A fraction written as a number or as a percentage.
std::optional<float> Fraction(std::string_view text) {
  text = Trim(text);
  if (text.ends_with('%')) {
    // "25%" gives 0.25. A lone "%" leaves an empty text, which Number refuses.
    const std::optional<float> percent = Number(text.substr(0, text.size() - 1));
    if (!percent) return std::nullopt;
    return *percent / 100;
  }
  return Number(text);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes white, black, #rgb and #rrggbb; another colour gives nullopt, which makes its user refuse
// the picture. The result is opaque, as opacity comes from other attributes.
std::optional<Color> ParseColor(std::string_view text) {
  text = Trim(text);
  if (text == "white") return Color{1, 1, 1, 1};
  if (text == "black") return Color{0, 0, 0, 1};
  if (text.empty() || text[0] != '#' || (text.size() != 4 && text.size() != 7)) return std::nullopt;
  const bool shortForm = text.size() == 4;
  float channel[3];
  for (int c = 0; c < 3; ++c) {
    // The short form doubles its digit: in "#f80" the 8 counts as 88, 8 * 16 + 8 = 136. In
    // "#ff8000" channel 1 reads characters 3 and 4, "80", which is 128.
    const int hi = HexDigit(text[1 + (shortForm ? c : 2 * c)]);
    const int lo = shortForm ? hi : HexDigit(text[2 + 2 * c]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channel[0], channel[1], channel[2], 1};
}

// A missing attribute means fully opaque, an unreadable one gives nullopt, and a number outside
// 0..1 is clamped.
std::optional<float> Opacity(const Tag& tag, std::string_view key) {
  const std::optional<std::string_view> text = tag.Get(key);
  if (!text) return 1.0f;
  const std::optional<float> v = Fraction(*text);
  if (!v) return std::nullopt;
  return std::clamp(*v, 0.0f, 1.0f);
}

// An attribute not listed, such as a stroke or a transform, could change how the picture looks, so
// callers refuse the tag instead of ignoring it. Ids and namespace declarations do not affect the
// drawing and pass everywhere.
bool OnlyKnownAttributes(const Tag& tag, std::initializer_list<std::string_view> known) {
  for (const Attribute& a : tag.attributes) {
    if (a.name == "id" || a.name.starts_with("xmlns")) continue;
    if (std::find(known.begin(), known.end(), a.name) == known.end()) return false;
  }
  return true;
}

struct Gradient {
  bool userSpace = false;
  // The line used when no coordinates are given: left to right across the shape's box, in
  // fractions of that box.
  float x1 = 0, y1 = 0, x2 = 1, y2 = 0;
  std::vector<VectorPaint::Stop> stops;
};

// A shape as read, before its fill (which may name a gradient defined later) is resolved.
struct PendingShape {
  VectorShape shape;
  std::string_view fill;
  float opacity = 1;
};

struct Inherited {
  // SVG fills a shape black when neither it nor a group around it names a fill.
  std::string_view fill = "black";
  float fillOpacity = 1;
};

// Good for one Parse call: the stacks, gradients and pending shapes are not reset, and Resolve
// moves the picture out.
class Parser {
 public:
  std::optional<VectorArt> Parse(std::string_view svg) {
    TagReader reader(svg);
    Tag tag;
    bool rootDone = false;
    for (;;) {
      const TagReader::Result r = reader.Next(tag);
      if (r == TagReader::Result::End) break;
      // Once the root has closed only the end may follow, so a second root or a stray tag refuses
      // the picture.
      if (r == TagReader::Result::Unreadable || rootDone) return std::nullopt;
      if (tag.closing) {
        if (open_.empty() || open_.back() != tag.name) return std::nullopt;
        Close();
        rootDone = open_.empty();
        continue;
      }
      if (!Open(tag)) return std::nullopt;
      if (tag.selfClosing) {
        // A self-closing tag is opened and closed at once, so the checks and stacks work as for a
        // pair of tags.
        Close();
        rootDone = open_.empty();
      }
    }
    // Catches a text without a root and one that ends while elements are still open.
    if (!rootDone) return std::nullopt;
    return Resolve();
  }

 private:
  // Decides by the parent which tags may stand here, then pushes onto both stacks, which must stay
  // the same height. A shape or group directly inside defs is refused, because only svg and g
  // accept them.
  bool Open(const Tag& tag) {
    const std::string_view parent = open_.empty() ? std::string_view() : open_.back();
    // Starts as a copy of what the parent passes on. Group changes the copy, so siblings after the
    // group still see the parent's values.
    next_ = Current();
    bool ok = false;
    if (open_.empty())
      ok = tag.name == "svg" && Root(tag);
    else if (tag.name == "defs")
      ok = parent != "linearGradient" && OnlyKnownAttributes(tag, {});
    else if (tag.name == "linearGradient")
      ok = parent != "linearGradient" && LinearGradient(tag);
    else if (tag.name == "stop")
      ok = parent == "linearGradient" && Stop(tag);
    else if (parent == "svg" || parent == "g")
      ok = Group(tag) || Shape(tag);
    if (!ok) return false;
    open_.push_back(tag.name);
    inherited_.push_back(next_);
    return true;
  }

  void Close() {
    open_.pop_back();
    inherited_.pop_back();
    // Closing a stop leaves the gradient on top, so it goes on taking stops. Closing the gradient
    // itself clears the pointer.
    if (open_.empty() || open_.back() != "linearGradient") gradient_ = nullptr;
  }

  const Inherited& Current() const {
    static const Inherited kDefault;
    return inherited_.empty() ? kDefault : inherited_.back();
  }

  bool Root(const Tag& tag) {
    if (!OnlyKnownAttributes(tag, {"width", "height", "viewBox", "version"})) return false;
    if (const std::optional<std::string_view> box = tag.Get("viewBox")) {
      // Commas become blanks, so "0,0,100,50" and "0 0 100 50" read alike. The copy is needed
      // because the tag's value is a view that cannot be changed; the numbers are taken from it
      // before it goes away.
      std::string spaced(*box);
      std::replace(spaced.begin(), spaced.end(), ',', ' ');
      float v[4];
      std::string_view rest = spaced;
      for (float& value : v) {
        rest = Trim(rest);
        // The last number has no blank after it; npos is then cut down to the length that is left.
        const size_t end = std::min(rest.find_first_of(" \t\n\r"), rest.size());
        const std::optional<float> n = Number(rest.substr(0, end));
        if (!n) return false;
        value = *n;
        rest.remove_prefix(end);
      }
      if (!Trim(rest).empty()) return false;
      art_.viewBox = {v[0], v[1], v[2], v[3]};
    } else {
      // Without a viewBox the units are pixels from the origin, so both sizes are required. When
      // there is a viewBox, width and height are accepted but not read.
      const std::optional<std::string_view> w = tag.Get("width"), h = tag.Get("height");
      const std::optional<float> width = w ? Length(*w) : std::nullopt,
                                 height = h ? Length(*h) : std::nullopt;
      if (!width || !height) return false;
      art_.viewBox = {0, 0, *width, *height};
    }
    // An empty or negative view box is refused, as it spans no area.
    return art_.viewBox.w > 0 && art_.viewBox.h > 0;
  }

  bool LinearGradient(const Tag& tag) {
    if (!OnlyKnownAttributes(tag, {"x1", "y1", "x2", "y2", "gradientUnits"})) return false;
    const std::optional<std::string_view> id = tag.Get("id");
    // A gradient can be reached only by its id, so one without an id is refused, and so is a
    // second one with the same id.
    if (!id || id->empty() || gradients_.contains(*id)) return false;
    Gradient g;
    const std::string_view units = tag.Get("gradientUnits").value_or("objectBoundingBox");
    if (units != "objectBoundingBox" && units != "userSpaceOnUse") return false;
    g.userSpace = units == "userSpaceOnUse";
    float* coordinates[4] = {&g.x1, &g.y1, &g.x2, &g.y2};
    const char* names[4] = {"x1", "y1", "x2", "y2"};
    for (int i = 0; i < 4; ++i) {
      const std::optional<std::string_view> text = tag.Get(names[i]);
      if (!text) continue;
      // Percentages of the viewport are not followed in user space.
      const std::optional<float> v = g.userSpace ? Length(*text) : Fraction(*text);
      if (!v) return false;
      *coordinates[i] = *v;
    }
    // Elements of a std::map stay where they are when others are added, so this pointer remains
    // valid while stops are appended.
    gradient_ = &gradients_.emplace(*id, std::move(g)).first->second;
    return true;
  }

  bool Stop(const Tag& tag) {
    if (!gradient_ || !OnlyKnownAttributes(tag, {"offset", "stop-color", "stop-opacity"})) return false;
    const std::optional<float> offset = Fraction(tag.Get("offset").value_or("0"));
    const std::optional<Color> color = ParseColor(tag.Get("stop-color").value_or("black"));
    const std::optional<float> opacity = Opacity(tag, "stop-opacity");
    if (!offset || !color || !opacity) return false;
    float at = std::clamp(*offset, 0.0f, 1.0f);
    // Keeps the offsets from going backwards, which AtPosition relies on: a stop at 0.4 after one
    // at 0.6 is moved to 0.6.
    if (!gradient_->stops.empty()) at = std::max(at, gradient_->stops.back().offset);
    gradient_->stops.push_back({at, color->WithAlpha(*opacity)});
    return true;
  }

  bool Group(const Tag& tag) {
    if (tag.name != "g" || !OnlyKnownAttributes(tag, {"fill", "fill-opacity"})) return false;
    if (const std::optional<std::string_view> fill = tag.Get("fill")) next_.fill = *fill;
    const std::optional<float> opacity = Opacity(tag, "fill-opacity");
    if (!opacity) return false;
    next_.fillOpacity *= *opacity;
    return true;
  }

  bool Shape(const Tag& tag) {
    PendingShape p;
    std::optional<float> a, b, c, d;
    if (tag.name == "rect") {
      if (!OnlyKnownAttributes(tag, {"x", "y", "width", "height", "fill", "fill-opacity", "opacity"}))
        return false;
      a = Length(tag.Get("x").value_or("0"));
      b = Length(tag.Get("y").value_or("0"));
      c = Length(tag.Get("width").value_or("0"));
      d = Length(tag.Get("height").value_or("0"));
      if (!a || !b || !c || !d) return false;
      p.shape.kind = VectorShape::Kind::Rect;
      p.shape.box = {*a, *b, *c, *d};
    } else if (tag.name == "circle" || tag.name == "ellipse") {
      const bool circle = tag.name == "circle";
      if (circle ? !OnlyKnownAttributes(tag, {"cx", "cy", "r", "fill", "fill-opacity", "opacity"})
                 : !OnlyKnownAttributes(tag, {"cx", "cy", "rx", "ry", "fill", "fill-opacity", "opacity"}))
        return false;
      a = Length(tag.Get("cx").value_or("0"));
      b = Length(tag.Get("cy").value_or("0"));
      c = Length(tag.Get(circle ? "r" : "rx").value_or("0"));
      d = circle ? c : Length(tag.Get("ry").value_or("0"));
      if (!a || !b || !c || !d) return false;
      p.shape.kind = VectorShape::Kind::Ellipse;
      // The box is stored as corner and size: centre 50,50 with radius 20 gives {30, 30, 40, 40}.
      p.shape.box = {*a - *c, *b - *d, 2 * *c, 2 * *d};
    } else {
      return false;
    }
    // A negative size refuses the whole picture, while a size of zero only leaves the shape out
    // further down.
    if (p.shape.box.w < 0 || p.shape.box.h < 0) return false;
    const std::optional<float> fillOpacity = Opacity(tag, "fill-opacity"), opacity = Opacity(tag, "opacity");
    if (!fillOpacity || !opacity) return false;
    // The shape is not on the stack yet, so Current() is what the element around it passes on.
    p.fill = tag.Get("fill").value_or(Current().fill);
    p.opacity = Current().fillOpacity * *fillOpacity * *opacity;
    // Nothing is drawn for an empty shape.
    if (p.shape.box.w > 0 && p.shape.box.h > 0) pending_.push_back(p);
    return true;
  }

  // Runs after all tags are read, so each gradient is known with its stops. An unknown id or a
  // gradient without stops refuses the picture.
  bool Paint(PendingShape& p) {
    VectorPaint& paint = p.shape.paint;
    const std::string_view fill = Trim(p.fill);
    if (fill.starts_with("url(#") && fill.ends_with(")")) {
      // Cuts off the five characters "url(#" and the closing bracket: "url(#sky)" has 9
      // characters, and 3 from position 5 give "sky".
      const auto it = gradients_.find(fill.substr(5, fill.size() - 6));
      if (it == gradients_.end() || it->second.stops.empty()) return false;
      const Gradient& g = it->second;
      paint.stops = g.stops;
      const Rect& box = p.shape.box;
      // Box fractions become picture units here. For a box {10, 20, 100, 50} and the default line,
      // the gradient runs from (10, 20) to (110, 20).
      paint.from = g.userSpace ? Vec2{g.x1, g.y1} : Vec2{box.x + g.x1 * box.w, box.y + g.y1 * box.h};
      paint.to = g.userSpace ? Vec2{g.x2, g.y2} : Vec2{box.x + g.x2 * box.w, box.y + g.y2 * box.h};
    } else {
      const std::optional<Color> color = ParseColor(fill);
      if (!color) return false;
      paint.stops = {{0, *color}};
    }
    // Works on the shape's own copy of the stops, so another shape using the same gradient keeps
    // its own opacity.
    for (VectorPaint::Stop& s : paint.stops) s.color.a *= p.opacity;
    return true;
  }

  std::optional<VectorArt> Resolve() {
    for (PendingShape& p : pending_) {
      // Skipped before Paint, so the fill of a shape that cannot be seen is not checked and cannot
      // refuse the picture.
      if (Trim(p.fill) == "none" || p.opacity <= 0) continue;
      if (!Paint(p)) return std::nullopt;
      art_.shapes.push_back(std::move(p.shape));
    }
    return std::move(art_);
  }

  VectorArt art_;
  std::vector<std::string_view> open_;
  std::vector<Inherited> inherited_;  // what each open element passes on to its children
  Inherited next_;                    // what the element being opened passes on
  std::map<std::string_view, Gradient, std::less<>> gradients_;
  Gradient* gradient_ = nullptr;  // the open gradient, which takes the stops
  std::vector<PendingShape> pending_;
};

}  // namespace

float VectorPaint::Position(Vec2 p) const {
  const Vec2 d = to - from;
  const float length2 = d.x * d.x + d.y * d.y;
  // A gradient of no length paints its last colour.
  if (!(length2 > 0)) return 1;
  const Vec2 rel = p - from;
  // Projects the point onto the line: with a line from (0, 0) to (100, 0), the point (25, 40)
  // gives 2500 / 10000 = 0.25. The result is not clamped; points before the start are negative and
  // points past the end exceed 1.
  return (rel.x * d.x + rel.y * d.y) / length2;
}

// Needs stops in rising order. Positions outside the stops take the nearest end's colour, and no
// stops at all give full transparency.
Color VectorPaint::AtPosition(float t) const {
  if (stops.empty()) return {0, 0, 0, 0};
  if (t <= stops.front().offset) return stops.front().color;
  for (size_t i = 1; i < stops.size(); ++i) {
    const Stop &a = stops[i - 1], &b = stops[i];
    // Stops at the first one not before t. Two stops at 0.5 thus make a hard edge: t = 0.5 gets
    // the first one's colour, and anything just above blends from the second.
    if (t > b.offset) continue;
    const float span = b.offset - a.offset;
    const float u = span > 0 ? (t - a.offset) / span : 1;
    return {a.color.r + (b.color.r - a.color.r) * u, a.color.g + (b.color.g - a.color.g) * u,
            a.color.b + (b.color.b - a.color.b) * u, a.color.a + (b.color.a - a.color.a) * u};
  }
  return stops.back().color;
}

std::optional<VectorArt> ParseVectorArt(std::string_view svg) {
  Parser parser;
  return parser.Parse(svg);
}

}  // namespace engine
