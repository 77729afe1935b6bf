// The tile pool of the column-drop model. Pooled tiles stay in the screen's tree, hidden; a
// tile destroyed with its screen takes itself out of the pool (G00201::OnDestroy).
#include <algorithm>
#include <string>

#include "games/drop/g00201.h"
#include "games/drop/m002.h"
#include "games/merge/tile_common.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"

namespace trio {

G00201* M002::CreateBlock(int number, int idx, engine::Node* parent) {
  G00201* block = nullptr;
  while (!block && !m_blockPool.empty()) {
    G00201* pooled = m_blockPool.front();
    m_blockPool.pop_front();
    if (pooled && !tiles::IsDoomed(pooled->node())) block = pooled;
  }
  if (!block) {
    if (!parent) {
      engine::DevLog::Write("M002::CreateBlock: no parent for a new tile");
      return nullptr;
    }
    std::string error;
    engine::Node* made = engine::Templates::Instantiate("Prefabs/G00201", parent, error);
    block = made ? made->GetComponent<G00201>() : nullptr;
    if (!block) {
      engine::DevLog::Write("M002::CreateBlock: " + (made ? "Prefabs/G00201 has no G00201" : error));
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

void M002::FreeBlock(G00201* obj) {
  if (!obj) return;
  obj->node()->SetActive(false);
  tiles::StopAnimations(obj, obj->img_block, obj->txt_number);
  if (tiles::IsDoomed(obj->node())) return;
  if (std::find(m_blockPool.begin(), m_blockPool.end(), obj) == m_blockPool.end()) m_blockPool.push_back(obj);
}

}  // namespace trio
