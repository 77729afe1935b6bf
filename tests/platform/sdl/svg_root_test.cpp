/*
 * Checks how the opening tag of an SVG text is found, read for a plain pixel size and rewritten
 * for another viewport. Each test runs a table of short texts, malformed ones among them.
 * FindSvgRoot comes first throughout, and its result feeds the later steps; WithViewport also
 * needs the same text that was searched.
 */
#include "platform/sdl/svg_root.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Runs of spaces as one: where the removed attributes stood is of no matter.
std::string OneSpace(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out.push_back(c);
  return out;
}

TEST(SvgRoot, FindsTheRootTagAndItsAttributes) {
  struct Case {
    const char* text;
    bool found;
    const char* width;  // the width attribute's value, null when absent
  };
  // Names must match whole: svgfoo is not the root and stroke-width is not width. A tag that is
  // never closed, or a value with a missing or unclosed quote, means that no root is found.
  const Case cases[] = {
      {R"(<svg width="96" height="48"><rect/></svg>)", true, "96"},
      {"<?xml version='1.0'?>\n<svg\n  height='4' width='8' viewBox='0 0 8 4'/>", true, "8"},
      {R"(<svgfoo width="1"/><svg stroke-width="3" width="5" height="5"/>)", true, "5"},
      {R"(<svg>)", true, nullptr},
      {"", false, nullptr},
      {"<svg", false, nullptr},
      {R"(<svg width="96)", false, nullptr},
      {R"(<svg width=96>)", false, nullptr},
      {"not a picture at all", false, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<SvgRoot> root = FindSvgRoot(c.text);
    ASSERT_EQ(root.has_value(), c.found) << c.text;
    if (!root) continue;
    const SvgRoot::Attribute* width = root->Find("width");
    if (!c.width) {
      EXPECT_EQ(width, nullptr) << c.text;
      continue;
    }
    ASSERT_NE(width, nullptr) << c.text;
    EXPECT_EQ(width->value, c.width) << c.text;
  }
}

TEST(SvgRoot, TellsASizeGivenInWholePixelsOnly) {
  struct Case {
    const char* text;
    bool plain;
    int width, height;
  };
  // Plain means a positive whole number, with px and surrounding spaces allowed. Fractions, other
  // units, percentages, zero, negative numbers and absent sizes do not qualify.
  const Case cases[] = {
      {R"(<svg width="96" height="48">)", true, 96, 48},
      {R"(<svg width=" 20px " height="10px">)", true, 20, 10},
      {R"(<svg width="96.5" height="48">)", false, 0, 0},
      {R"(<svg width="10mm" height="10mm">)", false, 0, 0},
      {R"(<svg width="100%" height="100%">)", false, 0, 0},
      {R"(<svg width="0" height="10">)", false, 0, 0},
      {R"(<svg width="-4" height="10">)", false, 0, 0},
      {R"(<svg viewBox="0 0 10 10">)", false, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<SvgRoot> root = FindSvgRoot(c.text);
    ASSERT_TRUE(root) << c.text;
    int w = 0, h = 0;
    EXPECT_EQ(PlainPixelSize(*root, w, h), c.plain) << c.text;
    // Both sides must be 0 after a refusal, even where one was good: width 0 with height 10 must
    // not leave the 10 behind.
    EXPECT_EQ(w, c.width) << c.text;
    EXPECT_EQ(h, c.height) << c.text;
  }
}

TEST(SvgRoot, AViewportReplacesTheSizeAndStretchesTheShapes) {
  struct Case {
    const char* text;
    const char* expect;  // null when no viewport can be set
  };
  // The new size and preserveAspectRatio go right after the tag's name and their old versions
  // disappear, while other attributes such as stroke-width stay. The target of 40 x 30 differs in
  // shape from the 20 x 10 pictures, so they have to stretch.
  const Case cases[] = {
      {R"(<svg width="20" height="10" viewBox="0 0 20 10"><rect/></svg>)",
       R"(<svg width="40" height="30" preserveAspectRatio="none"  viewBox="0 0 20 10"><rect/></svg>)"},
      {R"(<svg preserveAspectRatio="xMidYMid slice" stroke-width="2" viewBox="0 0 4 4"/>)",
       R"(<svg width="40" height="30" preserveAspectRatio="none"  stroke-width="2" viewBox="0 0 4 4"/>)"},
      // Without a viewBox the picture's own pixels become one.
      {R"(<svg width="20" height="10"><rect/></svg>)",
       R"(<svg width="40" height="30" preserveAspectRatio="none" viewBox="0 0 20 10"  ><rect/></svg>)"},
      {R"(<svg width="2cm" height="1cm"/>)", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<SvgRoot> root = FindSvgRoot(c.text);
    ASSERT_TRUE(root) << c.text;
    const std::optional<std::string> sized = WithViewport(c.text, *root, 40, 30);
    // A size in centimetres with no viewBox gives no whole pixels to build one from, so nothing is
    // returned.
    if (!c.expect) {
      EXPECT_FALSE(sized) << c.text;
      continue;
    }
    ASSERT_TRUE(sized) << c.text;
    // Both sides are normalised, because removed attributes leave spaces behind.
    EXPECT_EQ(OneSpace(*sized), OneSpace(c.expect));
  }
}

}  // namespace
}  // namespace engine
