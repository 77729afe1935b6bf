/*
 * Copies members of a JSON object into typed variables and refuses values of the wrong type or
 * range instead of converting them. The ReadMember overloads write `out` as their last step, so
 * the caller's default survives both an absent member and a failure. An object that is not a JSON
 * object reads as having no members; CheckMembers is the one that reports it.
 */
#include "platform/templates/template_fields.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The member, or null when absent (or when `obj` is not an object at all).
const nlohmann::json* Member(const nlohmann::json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

bool Fail(std::string_view key, std::string_view what, std::string& error) {
  error = "\"" + std::string(key) + "\" must be " + std::string(what);
  return false;
}

// The value is read as a double so its range can be tested before narrowing: 1e39 is finite as a
// double but above the largest float, about 3.4e38, and is refused.
bool ToFloat(const nlohmann::json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

bool ReadMember(const nlohmann::json& obj, std::string_view key, bool& out, std::string& error) {
  const auto* v = Member(obj, key);
  if (!v) return true;
  if (!v->is_boolean()) return Fail(key, "true or false", error);
  out = v->get<bool>();
  return true;
}

bool ReadMember(const nlohmann::json& obj, std::string_view key, int& out, std::string& error) {
  const auto* v = Member(obj, key);
  if (!v) return true;
  // The test is on how the number is stored, not on its value, so 3.0 is refused although it is
  // whole.
  if (!v->is_number_integer()) return Fail(key, "a whole number", error);
  // The parser stores non-negative whole numbers as unsigned and negative ones as signed. Each is
  // compared in its own type before the cast, so 3000000000 is seen to exceed 2147483647 instead
  // of wrapping to a negative int.
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return Fail(key, "a whole number in range", error);
    out = static_cast<int>(u);
    return true;
  }
  const auto i = v->get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    return Fail(key, "a whole number in range", error);
  out = static_cast<int>(i);
  return true;
}

bool ReadMember(const nlohmann::json& obj, std::string_view key, float& out, std::string& error) {
  const auto* v = Member(obj, key);
  if (!v) return true;
  float f = 0;
  if (!ToFloat(*v, f)) return Fail(key, "a number", error);
  out = f;
  return true;
}

bool ReadMember(const nlohmann::json& obj, std::string_view key, std::string& out, std::string& error) {
  const auto* v = Member(obj, key);
  if (!v) return true;
  if (!v->is_string()) return Fail(key, "a string", error);
  out = v->get<std::string>();
  return true;
}

bool ReadMember(const nlohmann::json& obj, std::string_view key, Vec2& out, std::string& error) {
  const auto* v = Member(obj, key);
  if (!v) return true;
  // Both numbers go into a local first, so [5, "x"] fails without leaving a half-changed `out`.
  Vec2 p;
  if (!v->is_array() || v->size() != 2 || !ToFloat((*v)[0], p.x) || !ToFloat((*v)[1], p.y))
    return Fail(key, "an array of 2 numbers", error);
  out = p;
  return true;
}

bool CheckMembers(const nlohmann::json& obj, std::initializer_list<std::string_view> known,
                  std::string& error) {
  if (!obj.is_object()) {
    error = "must be a JSON object";
    return false;
  }
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type" || key == "enabled") continue;
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (!found) {
      error = "unknown parameter \"" + key + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace engine
