// The tile pool of the column-drop model.
#include "games/drop/g00201.h"
#include "games/drop/m002.h"
#include "games/common/tile_pool.h"
#include "platform/scene/node.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"

namespace trio {

G00201* M002::CreateBlock(int number, int idx, engine::Node* parent) {
  return tiles::TakeFromPool(m_blockPool, "M002::CreateBlock", "Prefabs/G00201", number, idx, parent);
}

// Null is ignored. Animations stop before the tile goes back to the pool; otherwise one still
// running could move or fade the tile after CreateBlock has handed it out again.
void M002::FreeBlock(G00201* obj) {
  if (!obj) return;
  obj->node()->SetActive(false);
  tiles::StopAnimations(obj, obj->img_block, obj->txt_number);
  tiles::ReturnToPool(m_blockPool, obj);
}

}  // namespace trio
