/*
 * Builds a world's own services and keeps the pointer to the current world. Each world remembers
 * the one it replaced and puts it back when destroyed, so nested worlds must be destroyed in the
 * reverse order of their creation.
 */
#include "platform/world.h"

#include <cstdio>
#include <cstdlib>

#include "platform/input/input_router.h"
#include "platform/render/texture_cache.h"
#include "platform/render/vector_art_cache.h"
#include "platform/tween/tween_engine.h"

namespace engine {

namespace {
World* g_current = nullptr;
}

World::World()
    : tweens(std::make_unique<TweenEngine>()),
      input(std::make_unique<InputRouter>()),
      textures(std::make_unique<TextureCache>()),
      vectorArt(std::make_unique<VectorArtCache>()),
      previous_(g_current) {
  g_current = this;
}

World::~World() {
  // Textures and tweens may refer to the renderer and to nodes: drop them first.
  textures.reset();
  tweens.reset();
  input.reset();
  // Comes after the resets, so code they run still finds this world through Get.
  g_current = previous_;
}

World& World::Get() {
  if (!g_current) {
    std::fputs("engine: no current world\n", stderr);
    std::abort();
  }
  return *g_current;
}

World* World::TryGet() { return g_current; }

}  // namespace engine
