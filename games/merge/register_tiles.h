// Registers the number tiles of the number-merge game by name, so templates can place them.
//
//   {"type": "G00101", "colors": ["#rrggbb", ... 20 or more], "boxSprite": [4 pictures],
//    "block": "img_block", "number": "txt_number", "mask": "img_mask",
//    "prefabScore": "Prefabs/G00101_score"}
//   {"type": "G00105", "colors": [20 or more], "block": ..., "number": ..., "prefabScore": ...}
#pragma once

namespace trio {

void RegisterG00101Component();
void RegisterG00105Component();

}  // namespace trio
