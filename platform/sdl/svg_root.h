// The root <svg ...> start tag of an SVG text: its attributes, the picture's own size when it
// is given in whole pixels, and the same text told to fill a viewport of another size, so
// that nanosvg (inside SDL_image) draws the picture at exactly that size in one pass.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SvgRoot {
  struct Attribute {
    std::string_view name;
    std::string_view value;
    size_t begin = 0;  // where the attribute starts and ends in the text
    size_t end = 0;
  };
  size_t nameEnd = 0;  // just after "<svg"
  std::vector<Attribute> attributes;
  const Attribute* Find(std::string_view name) const;
};

// The root element's start tag; none when the text holds no complete <svg ...> tag.
std::optional<SvgRoot> FindSvgRoot(std::string_view svg);

// The width and height attributes when both are whole numbers of pixels ("96" or "96px").
bool PlainPixelSize(const SvgRoot& root, int& width, int& height);

// The text with the root's width and height set to the given pixels and its shapes stretched
// to fill them (preserveAspectRatio="none"); none when the root has neither a viewBox nor a
// plain pixel size to scale from.
std::optional<std::string> WithViewport(std::string_view svg, const SvgRoot& root, int width, int height);

}  // namespace engine
