/*
 * Scans SVG text for its root start tag and rewrites the tag's size by splicing the text, without
 * a full XML parser. FindSvgRoot comes first, and its result is then passed to PlainPixelSize or
 * WithViewport. The result holds views and offsets into the scanned text, so that text must stay
 * alive and unchanged, and WithViewport must be given the same one.
 */
#include "platform/sdl/svg_root.h"

#include <charconv>

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t SkipSpaces(std::string_view s, size_t at) {
  while (at < s.size() && IsSpace(s[at])) ++at;
  return at;
}

// Reads the attributes after "<svg" up to the tag's end; false when the tag is cut off or
// malformed.
bool ReadAttributes(std::string_view s, size_t at, SvgRoot& root) {
  for (;;) {
    at = SkipSpaces(s, at);
    if (at >= s.size()) return false;
    if (s[at] == '>' || s.compare(at, 2, "/>") == 0) return true;
    const size_t begin = at;
    while (at < s.size() && !IsSpace(s[at]) && s[at] != '=' && s[at] != '>' && s[at] != '/') ++at;
    const std::string_view name = s.substr(begin, at - begin);
    at = SkipSpaces(s, at);
    // A stray "/" yields an empty name and ends the scan here; otherwise the loop would stay at
    // the same place forever.
    if (name.empty() || at >= s.size() || s[at] != '=') return false;
    at = SkipSpaces(s, at + 1);
    if (at >= s.size() || (s[at] != '"' && s[at] != '\'')) return false;
    // The value runs to the same kind of quote that opened it, so it may contain the other kind,
    // or a ">".
    const size_t close = s.find(s[at], at + 1);
    if (close == std::string_view::npos) return false;
    // The range covers the name through the closing quote, without the space before it: width="96"
    // spans 10 characters.
    root.attributes.push_back({name, s.substr(at + 1, close - at - 1), begin, close + 1});
    at = close + 1;
  }
}

// Accepts "96", "96px" and " 96 ". The number must use up the whole text, so "96.5", "50%" and "96
// px" fail, as do zero, negative values and values too large for int.
bool WholePixels(std::string_view text, int& out) {
  size_t b = SkipSpaces(text, 0), e = text.size();
  while (e > b && IsSpace(text[e - 1])) --e;
  text = text.substr(b, e - b);
  if (text.ends_with("px")) text.remove_suffix(2);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return false;
  out = value;
  return true;
}

}  // namespace

const SvgRoot::Attribute* SvgRoot::Find(std::string_view name) const {
  for (const Attribute& a : attributes)
    if (a.name == name) return &a;
  return nullptr;
}

std::optional<SvgRoot> FindSvgRoot(std::string_view svg) {
  for (size_t at = svg.find("<svg"); at != std::string_view::npos; at = svg.find("<svg", at + 1)) {
    const size_t next = at + 4;
    if (next >= svg.size()) return std::nullopt;
    const char c = svg[next];
    if (c != '>' && c != '/' && !IsSpace(c)) continue;  // another element, "<svgfoo"
    SvgRoot root;
    root.nameEnd = next;
    // A cut-off or malformed root tag ends the search; later "<svg" matches are not tried.
    if (!ReadAttributes(svg, next, root)) return std::nullopt;
    return root;
  }
  return std::nullopt;
}

bool PlainPixelSize(const SvgRoot& root, int& width, int& height) {
  const SvgRoot::Attribute* w = root.Find("width");
  const SvgRoot::Attribute* h = root.Find("height");
  int pw = 0, ph = 0;
  // The outputs are written only after both values parse, so a failure leaves them unchanged.
  if (!w || !h || !WholePixels(w->value, pw) || !WholePixels(h->value, ph)) return false;
  width = pw;
  height = ph;
  return true;
}

std::optional<std::string> WithViewport(std::string_view svg, const SvgRoot& root, int width, int height) {
  std::string viewBox;
  if (!root.Find("viewBox")) {
    // Without a viewBox the shapes are in pixels of the picture's own size.
    int ownW = 0, ownH = 0;
    if (!PlainPixelSize(root, ownW, ownH)) return std::nullopt;
    // A 96 by 48 picture gets viewBox="0 0 96 48". Without it, the new size would change the
    // viewport but not scale the shapes.
    viewBox = " viewBox=\"0 0 " + std::to_string(ownW) + " " + std::to_string(ownH) + "\"";
  }
  std::string out(svg.substr(0, root.nameEnd));
  out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" preserveAspectRatio=\"none\"" + viewBox;
  // The new attributes stand right after "<svg", so the old ones must be dropped: XML forbids
  // repeating an attribute in a tag. `copied` marks how far the source has been taken over, and
  // one pass is enough because attributes are stored in text order.
  size_t copied = root.nameEnd;
  for (const SvgRoot::Attribute& a : root.attributes) {
    if (a.name != "width" && a.name != "height" && a.name != "preserveAspectRatio") continue;
    out.append(svg.substr(copied, a.begin - copied));
    copied = a.end;
  }
  out.append(svg.substr(copied));
  return out;
}

}  // namespace engine
