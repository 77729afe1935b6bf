// The placement members of a template node ("active", anchors, pivot, "pos", "size",
// "stretch", "margins", "scale", "rotation", "sorting"). Only the members present are applied,
// so an instance of another template can override just what it names.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class Node;

bool ApplyPlacement(Node& node, const nlohmann::json& obj, std::string& error);

}  // namespace engine
