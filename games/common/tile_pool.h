// The tile pool both number models keep: pooled tiles stay in the screen's tree, hidden, and a
// tile destroyed with its screen takes itself out (its OnDestroy erases it from the pool).
#pragma once

#include <algorithm>
#include <deque>
#include <string>

#include "games/common/tile_common.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"

namespace trio::tiles {

// A live pooled tile, or a new one made from `prefab` under `parent`; then shown, set up with
// Init(number, idx) and moved under `parent`. Null (and a log line under `owner`) when nothing
// can be had: no pooled tile and no parent, or a template without the tile component.
template <class Tile>
Tile* TakeFromPool(std::deque<Tile*>& pool, const char* owner, const char* prefab, int number, int idx,
                   engine::Node* parent) {
  Tile* tile = nullptr;
  while (!tile && !pool.empty()) {
    Tile* pooled = pool.front();
    pool.pop_front();
    if (pooled && !IsDoomed(pooled->node())) tile = pooled;
  }
  if (!tile) {
    if (!parent) {
      engine::DevLog::Write(std::string(owner) + ": no parent for a new tile");
      return nullptr;
    }
    std::string error;
    engine::Node* made = engine::Templates::Instantiate(prefab, parent, error);
    tile = made ? made->GetComponent<Tile>() : nullptr;
    if (!tile) {
      // Each tile's template is named after its component: "Prefabs/G00101" holds a G00101.
      const std::string name(prefab);
      engine::DevLog::Write(std::string(owner) + ": " +
                            (made ? name + " has no " + name.substr(name.rfind('/') + 1) : error));
      if (made) made->Destroy();
      return nullptr;
    }
  }
  engine::Node* n = tile->node();
  n->SetActive(true);
  tile->Init(number, idx);
  if (parent && n->parent() != parent) n->SetParent(parent, false);
  return tile;
}

// Keeps a tile the caller has already hidden and stopped, once; one on its way out is dropped.
template <class Tile>
void ReturnToPool(std::deque<Tile*>& pool, Tile* tile) {
  if (IsDoomed(tile->node())) return;
  if (std::find(pool.begin(), pool.end(), tile) == pool.end()) pool.push_back(tile);
}

}  // namespace trio::tiles
