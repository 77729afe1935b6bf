// Reading the widget parameters of a template, on top of the typed member readers: colours,
// named choices, ranges and small composite values. Like those, an absent member leaves `out`
// untouched, and a wrong one sets `error` naming the member and returns false.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "platform/geometry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/image_mesh.h"

namespace engine {

// "#rrggbb" or "#rrggbbaa".
bool ReadColor(const nlohmann::json& obj, std::string_view key, Color& out, std::string& error);
// [left, bottom, right, top], none negative.
bool ReadBorders(const nlohmann::json& obj, std::string_view key, Borders& out, std::string& error);
bool ReadUnitInterval(const nlohmann::json& obj, std::string_view key, float& out, std::string& error);
bool ReadPositive(const nlohmann::json& obj, std::string_view key, float& out, std::string& error);
bool ReadNonNegative(const nlohmann::json& obj, std::string_view key, float& out, std::string& error);
// A nested object: null when absent; an error when present but not an object.
bool ReadObject(const nlohmann::json& obj, std::string_view key, const nlohmann::json*& out,
                std::string& error);

// One of a fixed set of names ("left", "center", "right").
template <class T>
bool ReadChoice(const nlohmann::json& obj, std::string_view key,
                std::initializer_list<std::pair<std::string_view, T>> choices, T& out, std::string& error) {
  if (!obj.is_object() || !obj.contains(key)) return true;
  std::string name;
  if (!ReadMember(obj, key, name, error)) return false;
  for (const auto& [n, value] : choices)
    if (n == name) {
      out = value;
      return true;
    }
  error = "\"" + std::string(key) + "\" must be one of";
  const char* sep = " ";
  for (const auto& choice : choices) {
    error += sep + ("\"" + std::string(choice.first) + "\"");
    sep = ", ";
  }
  return false;
}

}  // namespace engine
