// The layout text of a colour-link checkpoint: "[[c,o],[c,o],...]" with one pair per cell in
// index order, c the cell's colour in the solution and o its position along that colour's
// path (0 for the colour's two end points).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace trio {

struct LinkMapCell {
  int color = 0;
  int order = 0;
  bool operator==(const LinkMapCell&) const = default;
};

// The pairs of `text`; nullopt when it is not a well-formed list of integer pairs.
std::optional<std::vector<LinkMapCell>> ParseLinkMaps(std::string_view text);

}  // namespace trio
