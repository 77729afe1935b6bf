// Registers the template components of the colour-link screens by name.
#pragma once

namespace trio {

// G00301 (board screen), G00302 (cell piece), G00304 (background cell).
void RegisterLinkComponents();

}  // namespace trio
