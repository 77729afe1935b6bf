/*
 * Turns font files into CSS family names by their file names alone, without opening them. The
 * path, extension and style suffix are cut off, the rest is split into words, and a CJK collection
 * gets its language from the face index. The list builder runs this over the face chain of the
 * wanted style and keeps the first mention of each family.
 */
#include "platform/text/font_families.h"

#include <cctype>
#include <vector>

namespace engine {

namespace {

// The faces of the CJK collections in font packages, in collection order.
constexpr const char* kCjkCollectionFaces[] = {"JP", "KR", "SC", "TC", "HK"};

// The cast matters: a negative `char`, as in non-ASCII UTF-8 bytes, is undefined behaviour for the
// <cctype> functions.
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

// "NotoSansCJK" -> "Noto Sans CJK": a space before a capital that starts a word.
std::string SplitWords(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // A capital starts a word after a lower-case letter, or when it ends a run of capitals and a
    // lower-case letter follows: "CJKFont" gives "CJK Font", while the J and K stay attached.
    const bool startsWord =
        i > 0 && IsUpper(c) && (IsLower(name[i - 1]) || (i + 1 < name.size() && IsLower(name[i + 1]) && IsUpper(name[i - 1])));
    if (startsWord) out.push_back(' ');
    out.push_back(c == '_' ? ' ' : c);
  }
  return out;
}

}  // namespace

std::string FontFamilyOf(const FontFace& face) {
  // Without a slash, npos + 1 wraps to 0 and the whole string is the name.
  std::string name = face.file.substr(face.file.find_last_of('/') + 1);
  const size_t dot = name.find_last_of('.');
  std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (dot != std::string::npos) name.resize(dot);
  // The style after the last "-" ("-Regular", "-Bold") is no part of the family.
  if (const size_t dash = name.find_last_of('-'); dash != std::string::npos && dash > 0) name.resize(dash);
  // A quote or backslash would break the quoted CSS string built from this name, so such a file
  // yields no family.
  if (name.empty() || name.find_first_of("\"\\") != std::string::npos) return {};
  std::string family = SplitWords(name);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool collection = extension == "ttc" || extension == "otc";
  if (collection && family.size() >= 4 && family.compare(family.size() - 4, 4, " CJK") == 0) {
    // The index is checked before the table lookup; face 5 or above has no known language and
    // gives an empty name.
    if (face.face < 0 || face.face >= static_cast<long>(std::size(kCjkCollectionFaces))) return {};
    family += std::string(" ") + kCjkCollectionFaces[face.face];
  }
  return family;
}

std::string CssFontFamilies(const FontSet& set, bool bold) {
  std::vector<std::string> families;
  for (const ChainFace& chained : FaceChain(set, bold)) {
    std::string family = FontFamilyOf(chained.face);
    // Starting from "seen" skips empty names. Duplicates are common, since a bold chain holds
    // "NotoSans-Bold" and "NotoSans-Regular", both "Noto Sans".
    bool seen = family.empty();
    for (const std::string& f : families) seen = seen || f == family;
    if (!seen) families.push_back(std::move(family));
  }
  std::string css;
  for (const std::string& family : families) css += "\"" + family + "\", ";
  return css + "sans-serif";
}

}  // namespace engine
