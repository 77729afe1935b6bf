/*
 * Parses a board layout from text into a flat list of number pairs. The outer brackets are
 * stripped, the rest is cut at each separator, and a single bad piece rejects the whole text.
 */
#include "games/link/link_maps.h"

#include <charconv>

namespace trio {

namespace {

// A whole decimal integer, nothing before or after it.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (first == last) return std::nullopt;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // from_chars stops at the first character it can't use, so "12x" is caught by `ptr`, and a
  // number too large for int by `ec`.
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

std::optional<LinkMapCell> ParsePair(std::string_view piece) {
  const size_t comma = piece.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<int> color = ParseInt(piece.substr(0, comma));
  // A second comma ends up in this part and makes it fail.
  const std::optional<int> order = ParseInt(piece.substr(comma + 1));
  if (!color || !order) return std::nullopt;
  return LinkMapCell{*color, *order};
}

}  // namespace

std::optional<std::vector<LinkMapCell>> ParseLinkMaps(std::string_view text) {
  constexpr std::string_view kOpen = "[[", kClose = "]]", kSeparator = "],[";
  if (text.size() < kOpen.size() + kClose.size() || !text.starts_with(kOpen) || !text.ends_with(kClose))
    return std::nullopt;
  std::string_view body = text.substr(kOpen.size(), text.size() - kOpen.size() - kClose.size());

  std::vector<LinkMapCell> cells;
  // "[[1,0],[2,3]]" leaves "1,0],[2,3": the first cut is at 3, and the last round finds none and
  // takes "2,3". An empty body fails in ParsePair.
  while (true) {
    const size_t cut = body.find(kSeparator);
    const std::optional<LinkMapCell> cell = ParsePair(body.substr(0, cut));
    if (!cell) return std::nullopt;
    cells.push_back(*cell);
    if (cut == std::string_view::npos) break;
    body.remove_prefix(cut + kSeparator.size());
  }
  return cells;
}

}  // namespace trio
