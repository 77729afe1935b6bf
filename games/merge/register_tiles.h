// Registers the number tiles of both number games and their effects by name, so templates can
// place them: "G00101", "G00105", "G00201" and "ParticlesControl".
//
//   {"type": "G00101", "colors": ["#rrggbb", ... 20 or more], "boxSprite": [4 pictures],
//    "block": "img_block", "number": "txt_number", "mask": "img_mask",
//    "prefabScore": "Prefabs/G00101_score"}
//   {"type": "G00105", "colors": [20 or more], "block": ..., "number": ..., "prefabScore": ...}
//   {"type": "G00201", "colors": [1 or more], "fontSizes": [size by digit count, ...],
//    "block": ..., "number": ..., "prefabScore": "Prefabs/G00201_score"}
//   {"type": "ParticlesControl"}
#pragma once

namespace trio {

void RegisterNumberTileComponents();

void RegisterG00101Component();
void RegisterG00105Component();
void RegisterG00201Component();
void RegisterParticlesControlComponent();

}  // namespace trio
