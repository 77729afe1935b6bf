// The pieces of a world that every kind of run shares: the assets, the clock, the text and
// picture rasterisers, and for runs without a window the offscreen canvas and silent audio.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/time/clock.h"
#include "platform/world.h"

namespace trio {

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 1136;

// Assets, the clock (set to `start` when given) and the rasterisers.
void InstallCommonServices(engine::World& world, const std::string& assetsDir,
                           const std::optional<engine::LocalDateTime>& start, bool advanceWithFrames);
// A 640 x 1136 offscreen canvas and silent audio; false with `error` when the canvas cannot be made.
bool InstallHeadlessDevices(engine::World& world, std::string& error);

}  // namespace trio
