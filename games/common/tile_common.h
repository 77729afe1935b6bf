// What the number tiles of both number games share: reading their template parameters, the
// signed number text and the animations they compose alike.
#pragma once

#include <cstdint>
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

// A list of at least `minCount` colours ("#rrggbb"); an absent member is an error too.
bool ReadColors(const nlohmann::json& p, std::string_view key, size_t minCount,
                std::vector<engine::Color>& out, std::string& error);
bool ReadStrings(const nlohmann::json& p, std::string_view key, std::vector<std::string>& out,
                 std::string& error);
bool ReadFloats(const nlohmann::json& p, std::string_view key, std::vector<float>& out, std::string& error);

// Marked for destruction, itself or through an ancestor: a pool must neither keep nor hand it out.
bool IsDoomed(const engine::Node* node);

// The list of the skin in use: `night` while skin 2 is in use and the template gives one.
const std::vector<engine::Color>& ForSkin(const std::vector<engine::Color>& day,
                                          const std::vector<engine::Color>& night);
// colors[index], clamped into the list (white for an empty one).
engine::Color Pick(const std::vector<engine::Color>& colors, int index);
// "+3", "-2", and "-0" for 0.
std::string SignedText(int number);

// Scale 1, no turn, block and number opaque, the number shown: a tile set up anew shows none
// of the fade or delete animation it may have left the board with.
void ResetLook(engine::Node* tile, engine::Graphic* block, engine::Text* number);

// A full turn to -360 degrees and a shrink to (0, 0), together over 0.5 s.
engine::TweenRef DeleteAnimation(engine::Node* tile);
// Hides the number and fades block and text to alpha 0 in 0.8 s, as the tile's own animation.
engine::TweenRef FadeOut(const engine::Component* tile, engine::Graphic* block, engine::Text* number);
// Stops whatever animates the tile, its block and its number.
void StopAnimations(const engine::Component* tile, const engine::Graphic* block, const engine::Text* number);
// A floating "+value" made from `prefab` under the board's parent, at the tile, its child text
// "txt" (null when absent) in `label`; null for no prefab or no board, and logged under `owner`
// when the prefab cannot be made. The caller animates it and destroys it at the end.
engine::Node* MakeFloatingScore(engine::Node& tile, const std::string& prefab, int64_t value,
                                std::string_view owner, engine::Text*& label);
// The floating "+value" of a board tile of game 1: it pops, rises and fades, and is gone after 1.6 s.
engine::Node* ShowFloatingScore(engine::Node& tile, const std::string& prefab, int64_t value);

}  // namespace trio::tiles
