// The engine services of one running world: store, clock, resources, audio, graphics, tweens
// and input. The app builds one for the process; a test builds a fresh one (in-memory store,
// set clock, silent audio, no renderer) and tears it down, so nothing leaks between tests.
// Exactly one world is current at a time.
#pragma once

#include <memory>

#include "platform/ads/ad_service.h"
#include "platform/audio/audio_device.h"
#include "platform/render/picture_loader.h"
#include "platform/render/renderer.h"
#include "platform/render/text_rasterizer.h"
#include "platform/resources/resources.h"
#include "platform/store/key_value_store.h"
#include "platform/time/clock.h"

namespace engine {

class TweenEngine;
class InputRouter;
class TextureCache;
class VectorArtCache;
class Runtime;

struct FrameTime {
  float deltaTime = 0;          // scaled by timeScale
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;              // scaled seconds since the world started
  double unscaledTime = 0;
  long frameCount = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Get();          // the current world; aborts when there is none
  static World* TryGet();

  // Services: set by whoever builds the world, before the first frame.
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Resources> resources;
  std::unique_ptr<AudioDevice> audio;
  std::unique_ptr<Renderer> renderer;          // null in model tests
  std::unique_ptr<TextRasterizer> text;        // null when nothing is drawn
  std::unique_ptr<PictureLoader> pictures;     // null when nothing is drawn
  std::unique_ptr<TweenEngine> tweens;         // created by the constructor
  std::unique_ptr<InputRouter> input;          // created by the constructor
  std::unique_ptr<TextureCache> textures;      // created by the constructor
  std::unique_ptr<VectorArtCache> vectorArt;   // created by the constructor
  std::unique_ptr<AdService> ads;              // null: no advertisements in this world

  Runtime* runtime = nullptr;                  // set while a frame loop runs this world

  FrameTime frame;
  // Canvas size in design units: 640 wide, height following the window's aspect.
  float canvasWidth = 640;
  float canvasHeight = 1136;

 private:
  World* previous_ = nullptr;
};

}  // namespace engine
