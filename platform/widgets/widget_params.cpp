/*
 * Reads members of a JSON template object into colours, borders, bounded floats and nested
 * objects, checking each value before it is stored. When the parent is not an object or lacks the
 * key, a reader succeeds and the caller's default stands, except that ReadObject gives null.
 * Output values are written after the last check, so a failed read of a number, colour or border
 * set leaves the default in place too.
 */
#include "platform/widgets/widget_params.h"

#include <cctype>
#include <cmath>

namespace engine {

namespace {

// Returns false so that a reader can report and leave in one statement; for key "size" the message
// is: "size" must be greater than 0.
bool Fail(std::string_view key, std::string_view what, std::string& error) {
  error = "\"" + std::string(key) + "\" must be " + std::string(what);
  return false;
}

bool IsHexColor(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // The cast is needed because isxdigit is undefined for negative values, which a plain char can
  // hold for non-ASCII bytes.
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

}  // namespace

bool ReadColor(const nlohmann::json& obj, std::string_view key, Color& out, std::string& error) {
  if (!obj.is_object() || !obj.contains(key)) return true;
  const auto& v = obj.at(std::string(key));
  if (!v.is_string() || !IsHexColor(v.get<std::string>()))
    return Fail(key, "a colour \"#rrggbb\" or \"#rrggbbaa\"", error);
  out = Color::FromHex(v.get<std::string>().c_str());
  return true;
}

bool ReadBorders(const nlohmann::json& obj, std::string_view key, Borders& out, std::string& error) {
  if (!obj.is_object() || !obj.contains(key)) return true;
  const auto& v = obj.at(std::string(key));
  // Collected here first: [4, 4, -1, 4] fails at the third entry with `out` still whole.
  float f[4];
  if (!v.is_array() || v.size() != 4)
    return Fail(key, "an array of 4 numbers [left, bottom, right, top]", error);
  for (int i = 0; i < 4; ++i) {
    if (!v[i].is_number() || !std::isfinite(v[i].get<double>()) || v[i].get<double>() < 0)
      return Fail(key, "an array of 4 numbers of 0 or more [left, bottom, right, top]", error);
    f[i] = static_cast<float>(v[i].get<double>());
  }
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

bool ReadUnitInterval(const nlohmann::json& obj, std::string_view key, float& out, std::string& error) {
  if (!obj.is_object() || !obj.contains(key)) return true;
  float v = 0;
  if (!ReadMember(obj, key, v, error)) return false;
  // Both ends are accepted, 0 and 1 included.
  if (v < 0 || v > 1) return Fail(key, "between 0 and 1", error);
  out = v;
  return true;
}

bool ReadPositive(const nlohmann::json& obj, std::string_view key, float& out, std::string& error) {
  if (!obj.is_object() || !obj.contains(key)) return true;
  float v = 0;
  if (!ReadMember(obj, key, v, error)) return false;
  if (!(v > 0)) return Fail(key, "greater than 0", error);
  out = v;
  return true;
}

bool ReadNonNegative(const nlohmann::json& obj, std::string_view key, float& out, std::string& error) {
  if (!obj.is_object() || !obj.contains(key)) return true;
  float v = 0;
  if (!ReadMember(obj, key, v, error)) return false;
  if (v < 0) return Fail(key, "0 or more", error);
  out = v;
  return true;
}

bool ReadObject(const nlohmann::json& obj, std::string_view key, const nlohmann::json*& out,
                std::string& error) {
  out = nullptr;
  if (!obj.is_object() || !obj.contains(key)) return true;
  const auto& v = obj.at(std::string(key));
  if (!v.is_object()) return Fail(key, "a JSON object", error);
  // Points into `obj` and copies nothing, so it is usable only while that JSON value lives
  // unchanged.
  out = &v;
  return true;
}

}  // namespace engine
