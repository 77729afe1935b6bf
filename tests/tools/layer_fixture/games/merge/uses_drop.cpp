// One game using another: refused, though both stand on the same floor.
#include "games/drop/board.h"
