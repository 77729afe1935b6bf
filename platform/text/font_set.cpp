/*
 * Reads a font resource into lists of faces and orders them for drawing. Loading fetches the text,
 * parsing checks the four lists one after another, and a fault in an entry gains its list's key
 * and then the resource name on the way up to the log. Building a chain is a separate, later step
 * that works on the parsed set alone and decides which faces are thickened.
 */
#include "platform/text/font_set.h"

#include <nlohmann/json.hpp>

#include "platform/log/dev_log.h"

namespace engine {

namespace {

using nlohmann::json;

// More than any sensible chain; keeps a malformed file from opening fonts without end.
constexpr size_t kMaxFacesPerList = 16;

// Accepts a bare string, which means face 0, or an object with "file" and an optional "face".
// `out` is written only on success.
bool ParseFace(const json& entry, const Resources& resources, FontFace& out, std::string& error) {
  std::string file;
  long face = 0;
  if (entry.is_string()) {
    file = entry.get<std::string>();
  } else if (entry.is_object() && entry.contains("file") && entry["file"].is_string()) {
    file = entry["file"].get<std::string>();
    if (entry.contains("face")) {
      const json& f = entry["face"];
      // A number written as 2.0 is not an integer to the JSON library and is refused. The range is
      // tested as `long long`, before the cast to `long`, which is narrower on some platforms.
      if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > 1000) {
        error = "\"face\" of " + file + " must be a whole number from 0";
        return false;
      }
      face = static_cast<long>(f.get<long long>());
    }
  } else {
    error = "a font must be a file name or {\"file\": ..., \"face\": ...}";
    return false;
  }
  // Must come before `front()`, which is undefined on an empty string.
  if (file.empty()) {
    error = "a font file name is empty";
    return false;
  }
  // An absolute path is taken as given, without a look at whether the file is there; a relative
  // one is resolved by the resources, which may refuse it.
  if (file.front() != '/') {
    std::optional<std::string> inAssets = resources.FilePath(file, "");
    if (!inAssets) {
      error = "font file \"" + file + "\" is outside the assets folder";
      return false;
    }
    file = *inAssets;
  }
  out = {std::move(file), face};
  return true;
}

// A list that is not required may be absent or empty and then leaves `out` as it was; a required
// one must name at least one font.
bool ParseList(const json& root, const char* key, bool required, const Resources& resources,
               std::vector<FontFace>& out, std::string& error) {
  if (!root.contains(key)) {
    if (required) error = std::string("\"") + key + "\" is missing";
    return !required;
  }
  const json& list = root[key];
  if (!list.is_array() || (required && list.empty())) {
    error = std::string("\"") + key + "\" must be a" + (required ? " non-empty" : "n") + " array of fonts";
    return false;
  }
  if (list.size() > kMaxFacesPerList) {
    error = std::string("\"") + key + "\" names more than " + std::to_string(kMaxFacesPerList) + " fonts";
    return false;
  }
  for (const json& entry : list) {
    FontFace face;
    if (!ParseFace(entry, resources, face, error)) {
      error = std::string("\"") + key + "\": " + error;
      return false;
    }
    out.push_back(std::move(face));
  }
  return true;
}

// Adds faces in order, leaving out those already in the chain. The same file and face index may
// still appear twice, once plain and once thickened, because `embolden` is part of the comparison.
void Append(std::vector<ChainFace>& chain, const std::vector<FontFace>& faces, bool embolden) {
  for (const FontFace& f : faces) {
    bool seen = false;
    for (const ChainFace& c : chain) seen = seen || (c.face == f && c.embolden == embolden);
    if (!seen) chain.push_back({f, embolden});
  }
}

}  // namespace

bool ParseFontSet(std::string_view text, const Resources& resources, FontSet& out, std::string& error) {
  // The `false` turns exceptions off, so malformed text comes back as a discarded value.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "must be a JSON object";
    return false;
  }
  // Filled aside and moved out at the end, so a failed parse leaves the caller's set unchanged.
  // The `||` chain stops at the first faulty list, whose message is the one reported.
  FontSet set;
  if (!ParseList(root, "regular", true, resources, set.regular, error) ||
      !ParseList(root, "bold", false, resources, set.bold, error) ||
      !ParseList(root, "fallback", false, resources, set.fallback, error) ||
      !ParseList(root, "boldFallback", false, resources, set.boldFallback, error))
    return false;
  out = std::move(set);
  return true;
}

// With regular R, bold B, fallback F and boldFallback G, the plain chain is R, F and the bold
// chain is B, G, thickened F, thickened R. Without B it is thickened R, thickened F, and G is not
// consulted.
std::vector<ChainFace> FaceChain(const FontSet& set, bool bold) {
  std::vector<ChainFace> chain;
  if (!bold) {
    Append(chain, set.regular, false);
    Append(chain, set.fallback, false);
    return chain;
  }
  if (set.bold.empty()) {
    Append(chain, set.regular, true);
  } else {
    Append(chain, set.bold, false);
    Append(chain, set.boldFallback, false);
  }
  // What the bold faces lack is drawn by thickened regular fallbacks.
  Append(chain, set.fallback, true);
  // A character only the regular faces have is still drawn, thickened.
  if (!set.bold.empty()) Append(chain, set.regular, true);
  return chain;
}

std::optional<FontSet> LoadFontSet(const Resources& resources, const std::string& resource) {
  std::string error;
  if (std::optional<std::string> json = resources.LoadText(resource, error)) {
    FontSet parsed;
    if (ParseFontSet(*json, resources, parsed, error)) return parsed;
    error = resource + ".json: " + error;
  }
  // Reached both when the text cannot be read and when it cannot be parsed; only the second adds
  // ".json" to the reason.
  DevLog::Write("text: font \"" + resource + "\" cannot be loaded: " + error);
  return std::nullopt;
}

}  // namespace engine
