// Every process-wide service of the game in one place, so a test (or a fresh world) can start
// from nothing: the profile, the record stores, the sign-in, the play-time tracker, the
// reward-ad manager, the language and the event hub's lists. The tables are left loaded
// (Configs::Clear empties them).
#pragma once

namespace trio {

void ResetGameServices();

}  // namespace trio
