/*
 * Fades in two logos while the main scene loads behind them. Awake finds and hides the pictures,
 * Start begins the fades and the load, and Update lets the loaded scene take over once
 * m_isComplateAni is set. That flag comes from the end of the first logo's fade, or straight from
 * Start when that logo is missing.
 */
#include "core/splash.h"

#include <nlohmann/json.hpp>

#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"

namespace trio {

namespace {
constexpr float kLogoFadeSeconds = 1.0f;

// A wrong path or a node without a picture is logged and gives null, so callers must check the
// result.
engine::Graphic* FindGraphic(engine::Node& from, const std::string& path) {
  engine::Node* n = from.Find(path);
  engine::Graphic* g = n ? n->GetComponent<engine::Graphic>() : nullptr;
  if (!g) engine::DevLog::Write("Splash: no picture at \"" + path + "\"");
  return g;
}
}  // namespace

Splash::Splash(std::string logoPath, std::string logo2Path)
    : m_logoPath(std::move(logoPath)), m_logo2Path(std::move(logo2Path)) {}

void Splash::Awake() {
  m_logo = FindGraphic(*node(), m_logoPath);
  m_logo2 = FindGraphic(*node(), m_logo2Path);
  for (engine::Graphic* logo : {m_logo, m_logo2}) {
    if (!logo) continue;
    logo->node()->SetActive(false);
    // Alpha 0 is where the fades in Start begin.
    logo->SetColor(engine::Color{1, 1, 1, 0});
  }
}

void Splash::Start() {
  if (m_logo) {
    m_logo->node()->SetActive(true);
    // The callback is appended after the fade, so the flag is set only when the full second has
    // run.
    engine::Tweens::Sequence()
        .Append(engine::DOFade(m_logo, 1, kLogoFadeSeconds))
        .AppendCallback([this] { m_isComplateAni = true; })
        .SetTarget(this);  // dropped silently if the splash goes first
  } else {
    m_isComplateAni = true;  // nothing to wait for
  }
  if (m_logo2) {
    // Nothing waits for the second logo.
    m_logo2->node()->SetActive(true);
    engine::DOFade(m_logo2, 1, kLogoFadeSeconds);
  }
  LoadAsyncScene();
}

void Splash::LoadAsyncScene() {
  m_async = engine::Runtime::Get().LoadSceneAsync("MainScene");
  // Held back at once, so that a quick load cannot replace the splash before Update gives leave.
  m_async->allowSceneActivation = false;
}

void Splash::Update(float /*dt*/) {
  // The waiting routine: checked once a frame until the load is done.
  if (m_async && !m_async->isDone() && m_isComplateAni) m_async->allowSceneActivation = true;
}

void RegisterSplashComponent() {
  engine::ComponentRegistry::Register(
      "Splash", [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        // Presence is tested before indexing because `p` is const, and the JSON library does not
        // allow operator[] on a const object for a missing key.
        if (!p.contains("logo") || !p["logo"].is_string() || !p.contains("logo2") || !p["logo2"].is_string()) {
          error = "Splash needs the text members \"logo\" and \"logo2\"";
          return nullptr;
        }
        return std::make_unique<Splash>(p["logo"].get<std::string>(), p["logo2"].get<std::string>());
      });
}

}  // namespace trio
