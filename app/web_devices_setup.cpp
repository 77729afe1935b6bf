#include "app/web_devices_setup.h"

#include "platform/audio/silent_audio.h"
#include "platform/log/dev_log.h"
#include "platform/web/web_devices.h"

namespace trio {

namespace {
// Every item the game keeps in the page's local storage starts with this.
constexpr const char* kStorePrefix = "trio/";
}  // namespace

engine::PersistentStore* InstallWebDevices(engine::World& world, std::string& error) {
  std::unique_ptr<engine::PersistentStore> store = engine::CreateWebStore(kStorePrefix, error);
  if (!store) {
    error = "local storage: " + error;
    return nullptr;
  }
  engine::PersistentStore* kept = store.get();
  world.store = std::move(store);
  world.text = engine::CreateWebTextRasterizer(*world.resources);
  world.pictures = engine::CreateWebPictureLoader();
  std::string audioError;
  world.audio = engine::CreateWebAudio(audioError);
  if (!world.audio) {
    // As on a desktop without a sound device: the game plays on, silently.
    engine::DevLog::Write("no audio device, playing silently: " + audioError);
    world.audio = std::make_unique<engine::SilentAudio>(*world.resources);
  }
  return kept;
}

}  // namespace trio
