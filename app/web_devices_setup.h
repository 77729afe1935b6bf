// The browser's devices for a world: text and pictures rasterised by the browser, the store
// on the browser's storage, sound through Web Audio.
#pragma once

#include <string>

#include "platform/store/persistent_store.h"
#include "platform/world.h"

namespace trio {

// The store put in the world, or null with `error` set when the page may not keep one.
engine::PersistentStore* InstallWebDevices(engine::World& world, std::string& error);

}  // namespace trio
