// The pieces of a world that every kind of run shares: the assets, the clock and the
// advertising service; and, on desktop, the text and picture rasterisers and for runs without
// a window the offscreen canvas and silent audio.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/time/clock.h"
#include "platform/world.h"

namespace trio {

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 1136;

// Assets and the clock (set to `start` when given, else advancing with the frames when
// `advanceWithFrames`, else the system's).
void InstallCommonServices(engine::World& world, const std::string& assetsDir,
                           const std::optional<engine::LocalDateTime>& start, bool advanceWithFrames);
// The desktop's text and picture rasterisers (app/desktop_devices.cpp).
void InstallDesktopRasterizers(engine::World& world);
// A 640 x 1136 offscreen canvas and silent audio; false with `error` when the canvas cannot be made.
bool InstallHeadlessDevices(engine::World& world, std::string& error);

}  // namespace trio
