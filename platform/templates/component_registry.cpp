/*
 * Maps component type names to factories in one table shared by the whole process. Registration
 * writes to the table and Find reads it without a lock, so the two must not overlap on different
 * threads.
 */
#include "platform/templates/component_registry.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/scene/draw_order.h"
#include "platform/templates/template_fields.h"

namespace engine {

namespace {

// Built on first use, so code that registers during static initialisation finds the map ready.
// std::less<> lets Find look up a string_view without making a string.
std::map<std::string, ComponentFactory, std::less<>>& Factories() {
  static std::map<std::string, ComponentFactory, std::less<>> factories;
  return factories;
}

std::unique_ptr<Component> MakeRectMask(Node&, const nlohmann::json& params, std::string& error) {
  if (!CheckMembers(params, {}, error)) return nullptr;
  return std::make_unique<RectMask>();
}

std::unique_ptr<Component> MakeCanvasGroup(Node&, const nlohmann::json& params, std::string& error) {
  auto group = std::make_unique<CanvasGroup>();
  if (!CheckMembers(params, {"alpha", "blocksRaycasts", "interactable"}, error) ||
      !ReadMember(params, "alpha", group->alpha, error) ||
      !ReadMember(params, "blocksRaycasts", group->blocksRaycasts, error) ||
      !ReadMember(params, "interactable", group->interactable, error))
    return nullptr;
  // An absent "alpha" has left the default of CanvasGroup here, so that value is checked too. Both
  // 0 and 1 are accepted.
  if (group->alpha < 0 || group->alpha > 1) {
    error = "\"alpha\" must be between 0 and 1";
    return nullptr;
  }
  return group;
}

}  // namespace

void ComponentRegistry::Register(std::string typeName, ComponentFactory factory) {
  Factories()[std::move(typeName)] = std::move(factory);
}

// An empty factory counts as unregistered. The pointer leads into the map and survives later
// insertions, but registering the same name again changes the function behind it.
const ComponentFactory* ComponentRegistry::Find(std::string_view typeName) {
  auto& factories = Factories();
  auto it = factories.find(typeName);
  return it == factories.end() || !it->second ? nullptr : &it->second;
}

void ComponentRegistry::RegisterEngineComponents() {
  // Registering again only replaces each factory with itself, so repeated calls are harmless.
  Register("RectMask", MakeRectMask);
  Register("CanvasGroup", MakeCanvasGroup);
  RegisterWidgetComponents();
  RegisterParticleComponents();
}

}  // namespace engine
