#include "app/web_devices_setup.h"

#include "platform/audio/silent_audio.h"
#include "platform/log/dev_log.h"
#include "platform/store/memory_store.h"

namespace trio {

// TEMPORARY until the browser's devices (platform/web/web_devices.h) are merged: a store that
// keeps nothing past the page, silent audio and no text or pictures.
bool InstallWebDevices(engine::World& world, std::string& /*error*/) {
  engine::DevLog::Write("web: temporary devices: in-memory store, silent audio, no text or pictures");
  world.store = std::make_unique<engine::MemoryStore>();
  world.audio = std::make_unique<engine::SilentAudio>(*world.resources);
  return true;
}

}  // namespace trio
