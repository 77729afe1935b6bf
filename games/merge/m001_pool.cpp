// The board-tile pool of the number-merge model. Pooled tiles stay in the screen's tree,
// hidden; a tile destroyed with its screen takes itself out of the pool (G00101::OnDestroy).
#include <algorithm>
#include <string>

#include "games/merge/g00101.h"
#include "games/merge/m001.h"
#include "games/merge/tile_common.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"

namespace trio {

G00101* M001::CreateBlock(int number, int idx, engine::Node* parent) {
  G00101* block = nullptr;
  while (!block && !m_blockPool.empty()) {
    G00101* pooled = m_blockPool.front();
    m_blockPool.pop_front();
    if (pooled && !tiles::IsDoomed(pooled->node())) block = pooled;
  }
  if (!block) {
    if (!parent) {
      engine::DevLog::Write("M001::CreateBlock: no parent for a new tile");
      return nullptr;
    }
    std::string error;
    engine::Node* made = engine::Templates::Instantiate("Prefabs/G00101", parent, error);
    block = made ? made->GetComponent<G00101>() : nullptr;
    if (!block) {
      engine::DevLog::Write("M001::CreateBlock: " + (made ? "Prefabs/G00101 has no G00101" : error));
      if (made) made->Destroy();
      return nullptr;
    }
  }
  engine::Node* tile = block->node();
  tile->SetActive(true);
  block->Init(number, idx);
  if (parent && tile->parent() != parent) tile->SetParent(parent, false);
  return block;
}

void M001::FreeBlock(G00101* obj) {
  if (!obj) return;
  obj->node()->SetActive(false);
  obj->StopFade();
  obj->RemoveClick();
  if (tiles::IsDoomed(obj->node())) return;
  if (std::find(m_blockPool.begin(), m_blockPool.end(), obj) == m_blockPool.end()) m_blockPool.push_back(obj);
}

}  // namespace trio
