/*
 * Makes the board's three components available to templates by calling each one's registration
 * function.
 */
#include "games/link/register_link.h"

#include "games/link/g00301.h"
#include "games/link/g00302.h"
#include "games/link/g00304.h"

namespace trio {

void RegisterLinkComponents() {
  RegisterG00301Component();
  RegisterG00302Component();
  RegisterG00304Component();
}

}  // namespace trio
