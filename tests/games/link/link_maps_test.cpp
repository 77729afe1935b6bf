/*
 * Checks that the link map parser turns text such as [[1,0],[12,34]] into one pair per cell, in
 * text order, and gives no value for malformed text.
 */
#include "games/link/link_maps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace trio {
namespace {

using ::testing::ElementsAre;

TEST(ParseLinkMapsTest, ReadsThePairsInIndexOrder) {
  EXPECT_THAT(*ParseLinkMaps("[[1,0],[12,34],[-1,7]]"),
              ElementsAre(LinkMapCell{1, 0}, LinkMapCell{12, 34}, LinkMapCell{-1, 7}));
  EXPECT_THAT(*ParseLinkMaps("[[3,0]]"), ElementsAre(LinkMapCell{3, 0}));
}

TEST(ParseLinkMapsTest, RefusesWhatIsNotAListOfIntegerPairs) {
  // A space after a comma is refused too, as is 99999999999, too large for a 32-bit int.
  for (const char* text :
       {"", "[[", "]]", "[[]]", "[1,0],[1,0]", "[[1,0],[1,0]", "[[1,0],[1,0]]x", "[[1,0][1,0]]",
        "[[1,0],,[1,0]]", "[[1,0,2]]", "[[1]]", "[[1,]]", "[[,1]]", "[[a,1]]", "[[1, 0]]", "[[1,0],[1,0],]]",
        "[[99999999999,0]]", "[[1,0]],[[1,0]]"}) {
    EXPECT_FALSE(ParseLinkMaps(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace trio
