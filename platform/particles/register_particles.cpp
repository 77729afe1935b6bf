/*
 * Makes "ParticleEmitter" components buildable from template JSON: the registered function reads
 * the settings first and returns null when that fails, with ReadParticleSettings having filled
 * `error`.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/particles/particle_emitter.h"
#include "platform/templates/component_registry.h"

namespace engine {

void RegisterParticleComponents() {
  ComponentRegistry::Register(
      "ParticleEmitter",
      [](Node&, const nlohmann::json& params, std::string& error) -> std::unique_ptr<Component> {
        ParticleSettings settings;
        if (!ReadParticleSettings(params, settings, error)) return nullptr;
        return std::make_unique<ParticleEmitter>(settings);
      });
}

}  // namespace engine
