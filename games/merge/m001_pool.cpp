// The board-tile pool of the number-merge model.
#include "games/merge/g00101.h"
#include "games/merge/m001.h"
#include "games/common/tile_pool.h"
#include "platform/scene/node.h"

namespace trio {

G00101* M001::CreateBlock(int number, int idx, engine::Node* parent) {
  return tiles::TakeFromPool(m_blockPool, "M001::CreateBlock", "Prefabs/G00101", number, idx, parent);
}

// The tile is hidden and loses its fade and click handler before it enters the pool, so its next
// user does not inherit them. Null is ignored.
void M001::FreeBlock(G00101* obj) {
  if (!obj) return;
  obj->node()->SetActive(false);
  obj->StopFade();
  obj->RemoveClick();
  tiles::ReturnToPool(m_blockPool, obj);
}

}  // namespace trio
