// The browser's devices for a world: text and pictures rasterised by the browser, the store
// on the browser's storage, sound through Web Audio.
#pragma once

#include <string>

#include "platform/world.h"

namespace trio {

// False with `error` set when the store cannot be opened.
bool InstallWebDevices(engine::World& world, std::string& error);

}  // namespace trio
