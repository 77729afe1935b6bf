/*
 * Makes the components of the pages around the board available to templates, calling each one's
 * registration function in turn.
 */
#include "games/link/register_link_pages.h"

#include "games/link/g003.h"
#include "games/link/g00300.h"
#include "games/link/g00303.h"
#include "games/link/g00305.h"

namespace trio {

void RegisterLinkPageComponents() {
  RegisterG003Component();
  RegisterG00300Component();
  RegisterG00305Component();
  RegisterG00303Component();
}

}  // namespace trio
