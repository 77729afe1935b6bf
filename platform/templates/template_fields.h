// Typed reading of the members of a template object, with errors worded alike for nodes and
// every component factory: a member that is absent leaves `out` untouched; one of the wrong type
// sets `error` ("\"alpha\" must be a number") and returns false.
#pragma once

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace engine {

bool ReadMember(const nlohmann::json& obj, std::string_view key, bool& out, std::string& error);
bool ReadMember(const nlohmann::json& obj, std::string_view key, int& out, std::string& error);
bool ReadMember(const nlohmann::json& obj, std::string_view key, float& out, std::string& error);
bool ReadMember(const nlohmann::json& obj, std::string_view key, std::string& out, std::string& error);
// [x, y]
bool ReadMember(const nlohmann::json& obj, std::string_view key, Vec2& out, std::string& error);

// Fails on the first member of `obj` that is not in `known`, so a misspelt parameter is
// reported instead of silently ignored. "type" and "enabled", which every component entry
// may carry, are always allowed.
bool CheckMembers(const nlohmann::json& obj, std::initializer_list<std::string_view> known,
                  std::string& error);

}  // namespace engine
