/*
 * Recolours a widget or swaps its picture to match the skin id held by GM. The factory checks the
 * flags and lists, Awake applies the skin once and subscribes Transiform to DoTransiformSkin, and
 * Transiform picks the entry for the current skin at each call. Leave ends the subscription and
 * has to run before the object is gone, because the event was given a pointer to it.
 */
#include "ui/skin_component.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/global_event_handle.h"
#include "core/gm.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_params.h"

namespace trio {

namespace {

// An absent list is accepted and adds nothing. After a bad entry the colours read before it stay
// in out, so the caller must drop the list on false, as MakeSkinComponent does.
bool ReadColors(const nlohmann::json& p, std::vector<engine::Color>& out, std::string& error) {
  if (!p.contains("m_colors")) return true;
  if (!p["m_colors"].is_array()) {
    error = "SkinComponent: \"m_colors\" must be a list of colours";
    return false;
  }
  for (const nlohmann::json& entry : p["m_colors"]) {
    engine::Color color;
    // ReadColor reads a named member of an object, so each bare list entry is wrapped in one
    // first.
    const nlohmann::json holder = {{"c", entry}};
    if (!entry.is_string() || !engine::ReadColor(holder, "c", color, error)) {
      error = "SkinComponent: every entry of \"m_colors\" must be a colour \"#rrggbb\" or \"#rrggbbaa\"";
      return false;
    }
    out.push_back(color);
  }
  return true;
}

bool ReadSprites(const nlohmann::json& p, std::vector<std::string>& out, std::string& error) {
  if (!p.contains("m_sprites")) return true;
  if (!p["m_sprites"].is_array()) {
    error = "SkinComponent: \"m_sprites\" must be a list of picture paths";
    return false;
  }
  for (const nlohmann::json& entry : p["m_sprites"]) {
    // Empty texts are refused too, so Transiform never sets an empty picture path that came from a
    // template.
    if (!entry.is_string() || entry.get<std::string>().empty()) {
      error = "SkinComponent: every entry of \"m_sprites\" must be a picture path";
      return false;
    }
    out.push_back(entry.get<std::string>());
  }
  return true;
}

std::unique_ptr<engine::Component> MakeSkinComponent(engine::Node&, const nlohmann::json& p, std::string& error) {
  SkinComponent::Settings s;
  if (!engine::CheckMembers(p, {"m_isFont", "m_isColor", "m_isSprite", "m_colors", "m_sprites"}, error) ||
      !engine::ReadMember(p, "m_isFont", s.isFont, error) || !engine::ReadMember(p, "m_isColor", s.isColor, error) ||
      !engine::ReadMember(p, "m_isSprite", s.isSprite, error) || !ReadColors(p, s.colors, error) ||
      !ReadSprites(p, s.sprites, error))
    return nullptr;
  return std::make_unique<SkinComponent>(std::move(s));
}

// The entry of the skin in use; null when the list does not reach it (a stored skin id is
// checked, but a list in a template may be short).
template <class T>
const T* EntryOfSkin(const std::vector<T>& list) {
  const int skin = GM::GetInstance().SkinID();
  // Skin ids start at 1: with two entries, skin 2 gives index 1 and skin 3 gives null. The test
  // for less than 1 matters for 0, where subtracting 1 would wrap to a huge index.
  if (skin < 1 || static_cast<size_t>(skin) > list.size()) return nullptr;
  return &list[static_cast<size_t>(skin) - 1];
}

}  // namespace

SkinComponent::SkinComponent(Settings settings)
    : m_isFont(settings.isFont),
      m_isColor(settings.isColor),
      m_isSprite(settings.isSprite),
      m_colors(std::move(settings.colors)),
      m_sprites(std::move(settings.sprites)) {}

SkinComponent::~SkinComponent() { Leave(); }

void SkinComponent::Awake() {
  Transiform();
  GlobalEventHandle::DoTransiformSkin.Add(this, &SkinComponent::Transiform);
  m_joined = true;
}

void SkinComponent::OnDestroy() { Leave(); }

// Called by both OnDestroy and the destructor. The flag makes the second call do nothing, and it
// also covers a component that never reached Awake.
void SkinComponent::Leave() {
  if (!m_joined) return;
  m_joined = false;
  GlobalEventHandle::DoTransiformSkin.Remove(this, &SkinComponent::Transiform);
}

// Asks for the skin afresh, so the same code serves the first look and later changes. With
// m_isColor and m_isSprite set, one colour and two pictures, skin 2 stops at the colour step and
// the picture stays too. A node without the widget that a step needs skips only that step.
void SkinComponent::Transiform() {
  engine::Node* self = node();
  if (!self) return;
  // A colour step without its colour ends the applying there: the widget keeps the rest of
  // its template look rather than half of another skin.
  if (m_isFont) {
    const engine::Color* color = EntryOfSkin(m_colors);
    if (!color) return;
    if (auto* text = self->GetComponent<engine::Text>()) text->SetColor(*color);
  }
  if (m_isColor) {
    const engine::Color* color = EntryOfSkin(m_colors);
    if (!color) return;
    if (auto* image = self->GetComponent<engine::Image>()) image->SetColor(*color);
  }
  if (m_isSprite && !m_sprites.empty()) {
    const std::string* sprite = EntryOfSkin(m_sprites);
    if (!sprite) return;
    if (auto* image = self->GetComponent<engine::Image>()) image->SetPicture(*sprite);
  }
}

void RegisterSkinComponent() { engine::ComponentRegistry::Register("SkinComponent", MakeSkinComponent); }

}  // namespace trio
