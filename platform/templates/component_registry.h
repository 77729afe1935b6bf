// Component classes by name, so a template (a JSON description of a widget tree) can say which
// component sits on which node: {"type": "Image", "picture": "images/panel", ...}. Widgets
// register themselves with the engine; game classes ("G001", "Splash", ...) register from the
// game's side. A factory reads its own parameters from the JSON object and may report an error.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/component.h"

namespace engine {

class Node;

// Creates the component for `node` from `params` (the whole component object of the template).
// Returns null with `error` set when the parameters are wrong.
using ComponentFactory =
    std::function<std::unique_ptr<Component>(Node& node, const nlohmann::json& params, std::string& error)>;

class ComponentRegistry {
 public:
  static void Register(std::string typeName, ComponentFactory factory);
  static const ComponentFactory* Find(std::string_view typeName);
  // Registers Image, Text, Button, Toggle, GridLayout, ScrollList, ParticleEmitter, ...
  // Safe to call more than once.
  static void RegisterEngineComponents();
};

// Provided by the widgets (platform/widgets/) and the particles (platform/particles/);
// RegisterEngineComponents calls both.
void RegisterWidgetComponents();
void RegisterParticleComponents();

}  // namespace engine
