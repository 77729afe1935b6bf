// What the number tiles of both number games share: finding their widgets, reading their
// template parameters, the signed number text and the animations they compose alike.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Component;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace trio::tiles {

// The widget `T` at `path` below `from`; null (and a log line) when it is missing.
template <class T>
T* FindWidget(engine::Node& from, const std::string& path, std::string_view owner, std::string_view what) {
  if (path.empty()) return nullptr;
  engine::Node* n = from.Find(path);
  T* widget = n ? n->GetComponent<T>() : nullptr;
  if (!widget)
    engine::DevLog::Write(std::string(owner) + ": no " + std::string(what) + " at \"" + path + "\"");
  return widget;
}

// A list of at least `minCount` colours ("#rrggbb"); an absent member is an error too.
bool ReadColors(const nlohmann::json& p, std::string_view key, size_t minCount,
                std::vector<engine::Color>& out, std::string& error);
bool ReadStrings(const nlohmann::json& p, std::string_view key, std::vector<std::string>& out,
                 std::string& error);
bool ReadFloats(const nlohmann::json& p, std::string_view key, std::vector<float>& out, std::string& error);

// Marked for destruction, itself or through an ancestor: a pool must neither keep nor hand it out.
bool IsDoomed(const engine::Node* node);

// colors[index], clamped into the list (white for an empty one).
engine::Color Pick(const std::vector<engine::Color>& colors, int index);
// "+3", "-2", and "-0" for 0.
std::string SignedText(int number);

// A full turn to -360 degrees and a shrink to (0, 0), together over 0.5 s.
engine::TweenRef DeleteAnimation(engine::Node* tile);
// Hides the number and fades block and text to alpha 0 in 0.8 s, as the tile's own animation.
engine::TweenRef FadeOut(const engine::Component* tile, engine::Graphic* block, engine::Text* number);
// Stops whatever animates the tile, its block and its number.
void StopAnimations(const engine::Component* tile, const engine::Graphic* block, const engine::Text* number);
// The floating "+value" of a board tile of game 1: made under the board's parent at the tile,
// it pops, rises and fades, and is gone after 1.6 s.
engine::Node* ShowFloatingScore(engine::Node& tile, const std::string& prefab, int value);

}  // namespace trio::tiles
